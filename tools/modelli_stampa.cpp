#include "modelli_stampa.h"

#include "reports/speciali/campi_speciali.h"
#include "reports/stampe_personalizzate.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace genera_modelli {

using namespace brx::report;

namespace {

constexpr int kLarghezzaUtile = 11907 - 2 * 1134;   // A4 less the margins, twips
// Colours as the layer takes them: 0xBBGGRR.
constexpr std::uint32_t kFondoIntestazione = 0xF0E6DC;   // light blue
constexpr std::uint32_t kColoreSezione = 0x5F3A1F;       // dark blue

} // namespace

Autore::Autore() : doc_(std::make_unique<DocumentoTestoRicco>())
{
    doc_->SetDefaultFont(QStringLiteral("Arial"), 10);
}

void Autore::scrivi(const QString& testo)
{
    static const QRegularExpression campo(QStringLiteral("\u00ab([A-Za-z0-9_]+)\u00bb"));
    int da = 0;
    for (auto it = campo.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > da)
            doc_->SetSelectionText(testo.mid(da, m.capturedStart() - da));
        const QString codice = m.captured(1);
        doc_->InsertField(QStringLiteral("\u00ab") + codice.toUpper() + QStringLiteral("\u00bb"));
        doc_->SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
        doc_->SetFieldKind(TipoCampo::Unione);
        doc_->SetCurrentFieldId(0);
        da = m.capturedEnd();
    }
    if (da < testo.size())
        doc_->SetSelectionText(testo.mid(da));
}

void Autore::formato(int inizio, int fine, Stile stile)
{
    doc_->SetSelectionStart(inizio);
    doc_->SetParagraphAlignment(stile == Titolo ? 2 : 0);
    if (fine <= inizio)
        return;
    doc_->SetSelectionLength(fine - inizio);
    // Every run gets its whole format: text typed at the end of a paragraph
    // would otherwise carry on the format of the one before.
    doc_->SetSelectionBold(stile == Titolo || stile == Sezione);
    doc_->SetSelectionItalic(stile == Nota);
    doc_->SetSelectionFontSize(stile == Titolo ? 15 : stile == Sezione ? 11 : stile == Nota ? 8 : 10);
    doc_->SetForeColor(stile == Sezione ? kColoreSezione : 0);
    doc_->SetSelectionLength(0);
}

void Autore::Paragrafo(const QString& testo, Stile stile)
{
    doc_->SetSelectionStart(-1);
    if (nuovaPagina_) {
        doc_->SetPageBreakBefore(true);
        nuovaPagina_ = false;
    }
    const int inizio = doc_->SelectionStart();
    scrivi(testo);
    doc_->SetSelectionStart(-1);
    const int fine = doc_->SelectionStart();
    formato(inizio, fine, stile);
    doc_->SetSelectionStart(-1);
    doc_->SetSelectionText(QStringLiteral("\r\n"));
    // The next paragraph starts plain.
    doc_->SetPageBreakBefore(false);
    doc_->SetParagraphAlignment(0);
}

void Autore::NuovaPagina()
{
    nuovaPagina_ = true;
}

int Autore::Tabella(const std::vector<QStringList>& righe, const QList<int>& larghezze, int intestazione, int punti)
{
    int colonne = 1;
    for (const QStringList& r : righe)
        colonne = std::max(colonne, int(r.size()));
    const int id = ++tabelle_;
    doc_->SetSelectionStart(-1);
    if (nuovaPagina_) {
        doc_->SetPageBreakBefore(true);
        nuovaPagina_ = false;
    }
    if (!doc_->TableInsert(int(righe.size()), colonne, AllaPosizione, id))
        return 0;
    for (int r = 0; r < int(righe.size()); ++r)
        for (int k = 0; k < righe[r].size(); ++k) {
            const QString& testo = righe[r][k];
            if (testo.isEmpty())
                continue;
            doc_->SetSelectionStart(doc_->TableCellStart(id, r + 1, k + 1) - 1);
            scrivi(testo);
        }
    for (int r = 1; r <= int(righe.size()); ++r)
        for (int k = 1; k <= colonne; ++k) {
            SelezionaCellaTabella(*doc_, id, r, k);
            if (doc_->SelectionLength() == 0)
                continue;
            doc_->SetSelectionFontSize(punti);
            doc_->SetSelectionBold(r <= intestazione);
            doc_->SetSelectionItalic(false);
            doc_->SetForeColor(0);
            doc_->SetSelectionLength(0);
        }
    doc_->SetTableCellAttribute(id, 0, 0, AttributoCella::LineaSotto, 1);
    doc_->SetTableCellAttribute(id, 1, 0, AttributoCella::LineaSopra, 1);
    doc_->SetTableCellAttribute(id, 0, 0, AttributoCella::DistanzaSinistra, 45);
    doc_->SetTableCellAttribute(id, 0, 0, AttributoCella::DistanzaDestra, 45);
    doc_->SetTableCellAttribute(id, 0, 0, AttributoCella::DistanzaSopra, 15);
    doc_->SetTableCellAttribute(id, 0, 0, AttributoCella::DistanzaSotto, 15);
    for (int r = 1; r <= intestazione && r <= int(righe.size()); ++r)
        doc_->SetTableCellAttribute(id, r, 0, AttributoCella::Sfondo, int(kFondoIntestazione));
    for (int k = 0; k < larghezze.size() && k < colonne; ++k)
        doc_->SetTableCellAttribute(id, 0, k + 1, AttributoCella::Larghezza, larghezze[k]);
    doc_->SetSelectionStart(-1);
    return id;
}

int Autore::Coppie(const std::vector<QStringList>& righe, int primaColonna)
{
    return Tabella(righe, {primaColonna, kLarghezzaUtile - primaColonna}, 0);
}

// --- The models ----------------------------------------------------------------------------------

namespace {

QList<int> Mensile(int prima = 1500)
{
    QList<int> l{prima};
    for (int m = 0; m < 12; ++m)
        l << (kLarghezzaUtile - prima) / 12;
    return l;
}

QStringList Mesi(const QString& prima)
{
    return {prima, "Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
}

QStringList RigaMensile(const QString& etichetta, const QString& primoCampo = QString())
{
    QStringList r{etichetta};
    for (int m = 0; m < 12; ++m)
        r << (m == 0 ? primoCampo : QString());
    return r;
}

void TestataComponente(Autore& a, const QString& titolo)
{
    a.Paragrafo(titolo + QStringLiteral(" «CODICE_COMPONENTE»"), Autore::Titolo);
    a.Coppie({{"Descrizione", "«DESCRIZIONE_COMPONENTE»"},
              {"Note", "«NOTE_COMPONENTE»"},
              {"Giacitura", "«GIACITURA_COMPONENTE»"},
              {"Origine dei dati", "«ORIGINE_DATI_COMPONENTE»"}});
    a.Vuoto();
}

void VerificaTrasmittanza(Autore& a)
{
    a.Paragrafo("Verifica della trasmittanza termica", Autore::Sezione);
    a.Tabella({{"«VERIFICA_DI_TRASMITTANZA_TERMICA»Grandezza", "Valore"},
               {"Trasmittanza termica del componente U [W/(m²K)]", "«TRASMITTANZA_TERMICA_COMPONENTE»"},
               {"Trasmittanza termica limite [W/(m²K)]", "«TRASMITTANZA_TERMICA_LIMITE»"},
               {"Verificato come", "«VERIFICA_LIMITI_COME»"},
               {"Riferimento normativo", "«RIFERIMENTO_NORMATIVO_TRASMITTANZA_TERMICA»"},
               {"Esito della verifica", "«VERIFICA_TRASMITTANZA_TERMICA»"}},
              {6200, kLarghezzaUtile - 6200});
    a.Vuoto();
}

void ComponenteOpaco(Autore& a)
{
    TestataComponente(a, "Componente opaco");
    a.Paragrafo("Stratigrafia", Autore::Sezione);
    a.Paragrafo("«IMG_STRATIGRAFIA_OPACO»");
    a.Tabella({{"«STRATIGRAFIA_OPACO»N.", "Codice", "Descrizione", "s [m]", "λ [W/(mK)]", "C [W/(m²K)]",
                "ρ [kg/m³]", "c [J/(kgK)]", "R [m²K/W]"},
               {"«TABELLA_MATERIALI_OPACO»", "", "Resistenza superficiale interna", "", "", "", "", "", ""}},
              {500, 900, 2839, 900, 900, 900, 900, 900, 900}, 1, 8);
    a.Vuoto();
    a.Paragrafo("Caratteristiche termiche del componente", Autore::Sezione);
    a.Coppie({{"Spessore totale [m]", "«SPESSORE_COMPONENTE»"},
              {"Massa superficiale [kg/m²]", "«MASSA_SUPERFICIALE»"},
              {"Massa frontale [kg/m²]", "«MASSA_FRONTALE»"},
              {"Massa totale [kg]", "«MASSA_TOTALE»"},
              {"Resistenza dei materiali [m²K/W]", "«RESISTENZA_MATERIALI»"},
              {"Resistenza termica totale [m²K/W]", "«RESISTENZA_COMPONENTE»"},
              {"Trasmittanza termica U [W/(m²K)]", "«TRASMITTANZA_TERMICA_COMPONENTE»"},
              {"Capacità termica areica lato esterno [kJ/(m²K)]", "«CAPACITA_TERMICA_EST_COMPONENTE»"},
              {"Capacità termica areica lato interno [kJ/(m²K)]", "«CAPACITA_TERMICA_INT_COMPONENTE»"}});
    a.Vuoto();
    VerificaTrasmittanza(a);
    a.Paragrafo("Verifica della massa superficiale", Autore::Sezione);
    a.Tabella({{"«VISUALIZZA_VERIFICA_MASSA_SUPERFICIALE»Grandezza", "Valore"},
               {"Irradianza di progetto [W/m²]", "«VALORE_PROGETTO_IRRADIANZA»"},
               {"Verifica richiesta dall'irradianza", "«VERIFICA_RICHIESTA_DA_IRRADIANZA»"},
               {"Massa superficiale [kg/m²]", "«MASSA_SUPERFICIALE»"},
               {"Valore di confronto [kg/m²]", "«VALORE_CONFRONTO_MASSA_SUPERFICIALE»"},
               {"Riferimento normativo", "«RIFERIMENTO_NORMATIVO_MASSA_SUPERFICIALE»"},
               {"Esito della verifica", "«VERIFICA_MASSA_SUPERFICIALE»"}},
              {6200, kLarghezzaUtile - 6200});
}

void CondizioniAlContorno(Autore& a)
{
    a.Paragrafo("Condizioni al contorno", Autore::Sezione);
    a.Coppie({{"Origine della temperatura interna", "«ORIGINE_TEMPERATURA_INTERNA_COMPONENTE»"},
              {"Ambiente confinante", "«AMBIENTE_CONFINANTE_VERIFICA_IGROMETRICA»"},
              {"Origine della temperatura esterna di verifica", "«TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA»"},
              {"Origine dell'umidità relativa esterna di verifica", "«UMIDITA_ESTERNA_VERIFICA_IGROMETRICA»"}});
    a.Vuoto();
    a.Paragrafo("Condizioni interne");
    a.Tabella({{"Grandezza", "Valore"}, {"«CONDIZIONI_CONTORNO_INTERNO»", ""}}, {6200, kLarghezzaUtile - 6200});
    a.Paragrafo("Condizioni esterne");
    a.Tabella({{"Grandezza", "Valore"}, {"«CONDIZIONI_CONTORNO_ESTERNO»", ""}}, {6200, kLarghezzaUtile - 6200});
    a.Vuoto();
    a.Paragrafo("Andamento mensile delle temperature e delle pressioni di vapore", Autore::Sezione);
    a.Tabella({Mesi("«TABELLA_TEMPERATURE_CONDIZIONI_CONTORNO»Grandezza"), RigaMensile("θe [°C]"),
               RigaMensile("pe [Pa]"), RigaMensile("θi [°C]"), RigaMensile("pi [Pa]")},
              Mensile(), 1, 7);
    a.Vuoto();
}

void CondensaSuperficiale(Autore& a)
{
    a.Paragrafo("Verifica della condensazione superficiale", Autore::Sezione);
    a.Tabella({Mesi("«TABELLA_CONDENSAZIONE_SUPERFICIALE»Grandezza"), RigaMensile("θe [°C]"), RigaMensile("pe [Pa]"),
               RigaMensile("θi [°C]"), RigaMensile("pi [Pa]"), RigaMensile("psat [Pa]"), RigaMensile("θsi,min [°C]"),
               RigaMensile("fRsi"), RigaMensile("θsi [°C]")},
              Mensile(), 1, 7);
    a.Coppie({{"Mese critico", "«MESE_CRITICO_CONDENSA_SUPERFICIALE»"},
              {"Fattore di temperatura del componente fRsi", "«FRSI»"},
              {"Fattore di temperatura nel mese critico fRsi,max", "«FRSI_MAX»"},
              {"Descrizione", "«DESCRIZIONE_CONDENSAZIONE_SUPERFICIALE»"},
              {"Esito", "«VERIFICA_CONDENSAZIONE_SUPERFICIALE»"}});
    a.Vuoto();
}

void VerificaIgrometricaOpaco(Autore& a)
{
    a.Paragrafo("Verifica igrometrica del componente «CODICE_COMPONENTE»", Autore::Titolo);
    a.Paragrafo("«DESCRIZIONE_COMPONENTE»");
    a.Vuoto();
    CondizioniAlContorno(a);
    a.Paragrafo("Proprietà igrometriche degli strati (dall'esterno)", Autore::Sezione);
    a.Tabella({{"Codice", "Descrizione", "s [m]", "R [m²K/W]", "δ/μ [-]", "Sd [m]"},
               {"«TABELLA_PROPRIETA_MATERIALI»", "Resistenza superficiale esterna", "", "", "", ""}},
              {1000, 3839, 1200, 1200, 1200, 1200}, 1, 8);
    a.Vuoto();
    CondensaSuperficiale(a);
    a.Paragrafo("Verifica della condensazione interstiziale", Autore::Sezione);
    a.Tabella({Mesi("«TABELLA_INTERFACCE_CONDENSAZIONE_INTER»Grandezza"), RigaMensile("Aria esterna"),
               RigaMensile("θ [°C]"), RigaMensile("pv [Pa]"), RigaMensile("psat [Pa]"), RigaMensile("Superficie esterna"),
               RigaMensile("θ [°C]"), RigaMensile("pv [Pa]"), RigaMensile("psat [Pa]"),
               RigaMensile("gc condensa [kg/m²]"), RigaMensile("gc evaporazione [kg/m²]"), RigaMensile("Ma [kg/m²]")},
              Mensile(), 1, 7);
    a.Coppie({{"Descrizione", "«DESCRIZIONE_CONDENSAZIONE_INTER»"},
              {"Esito", "«VERIFICA_CONDENSAZIONE_INTER»"}});
    a.Vuoto();
    a.Tabella({{"Esito complessivo della verifica"}, {"«ESITO»"}}, {kLarghezzaUtile});
}

void VerificaIgrometricaTrasparente(Autore& a)
{
    a.Paragrafo("Verifica igrometrica del serramento «CODICE_COMPONENTE»", Autore::Titolo);
    a.Paragrafo("«DESCRIZIONE_COMPONENTE»");
    a.Vuoto();
    CondizioniAlContorno(a);
    CondensaSuperficiale(a);
    a.Tabella({{"Esito complessivo della verifica"}, {"«ESITO»"}}, {kLarghezzaUtile});
}

void PrestazioniPeriodiche(Autore& a)
{
    a.Paragrafo("Trasmittanza termica periodica", Autore::Sezione);
    a.Coppie({{"Trasmittanza termica periodica Yie [W/(m²K)]", "«TRASMITTANZA_TERMICA_PERIODICA»"},
              {"Fattore di attenuazione fa [-]", "«TRASMITTANZA_TERMICA_PERIODICA_ATTENUAZIONE»"},
              {"Sfasamento φ [h]", "«TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO»"},
              {"Massa superficiale [kg/m²]", "«MASSA_SUPERFICIALE»"}});
    a.Vuoto();
    a.Paragrafo("Verifica della trasmittanza termica periodica", Autore::Sezione);
    a.Coppie({{"Valore di confronto [W/(m²K)]", "«VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA»"},
              {"Esito della verifica", "«VERIFICA_TRASMITTANZA_TERMICA_PERIODICA»"},
              {"Valore di confronto della massa superficiale [kg/m²]", "«VALORE_CONFRONTO_MASSA_SUPERFICIALE»"},
              {"Esito della verifica della massa superficiale", "«VERIFICA_MASSA_SUPERFICIALE»"}});
    a.Vuoto();
}

void OpacoMassaTrasmittanza(Autore& a)
{
    a.Paragrafo("Caratteristiche dinamiche del componente «CODICE_COMPONENTE»", Autore::Titolo);
    a.Paragrafo("«DESCRIZIONE_COMPONENTE»");
    a.Paragrafo("Calcolo secondo UNI EN ISO 13786, periodo «PERIODO_13786» h.", Autore::Nota);
    a.Vuoto();
    a.Paragrafo("Matrice di trasferimento", Autore::Sezione);
    a.Tabella({{"Elemento", "Modulo", "Sfasamento [h]"},
               {"Z11 [-]", "«Z11_MODULUS»", "«Z11_TIMESHIFT»"},
               {"Z12 [m²K/W]", "«Z12_MODULUS»", "«Z12_TIMESHIFT»"},
               {"Z21 [W/(m²K)]", "«Z21_MODULUS»", "«Z21_TIMESHIFT»"},
               {"Z22 [-]", "«Z22_MODULUS»", "«Z22_TIMESHIFT»"},
               {"Ammettenza interna Y11 [W/(m²K)]", "«ADMITTANCE_INT_MODULUS»", "«ADMITTANCE_INT_TIMESHIFT»"},
               {"Ammettenza esterna Y22 [W/(m²K)]", "«ADMITTANCE_EST_MODULUS»", "«ADMITTANCE_EST_TIMESHIFT»"}},
              {4439, 2600, 2600});
    a.Vuoto();
    a.Coppie({{"Capacità termica areica interna κ1 [kJ/(m²K)]", "«HEATCAPACITY_INT»"},
              {"Capacità termica areica esterna κ2 [kJ/(m²K)]", "«HEATCAPACITY_EST»"},
              {"Trasmittanza termica U [W/(m²K)]", "«UVALUE»"}});
    a.Vuoto();
    PrestazioniPeriodiche(a);
}

void OpacoMassaTrasmittanzaGenerica(Autore& a)
{
    a.Paragrafo("Massa e trasmittanza periodica del componente «CODICE_COMPONENTE»", Autore::Titolo);
    a.Paragrafo("«DESCRIZIONE_COMPONENTE»");
    a.Paragrafo("Componente con caratteristiche inserite manualmente: valori dichiarati.", Autore::Nota);
    a.Vuoto();
    PrestazioniPeriodiche(a);
}

void ComponenteTrasparente(Autore& a)
{
    TestataComponente(a, "Serramento");
    a.Coppie({{"Tipo di serramento", "«TIPO_SERRAMENTO»"}});
    a.Vuoto();
    a.Paragrafo("Caratteristiche del serramento", Autore::Sezione);
    a.Tabella({{"Serramento", "Ag [m²]", "Af [m²]", "Ap [m²]", "Lg [m]", "Ug", "Uf", "Up", "ψ [W/(mK)]", "Uw"},
               {"«POSIZIONE_SERRAMENTO»", "«AG»", "«AF»", "«AP»", "«LG»", "«KG»", "«KF»", "«KP»", "«KL»", "«KW»"}},
              {1539, 900, 900, 900, 900, 900, 900, 900, 900, 900}, 1, 8);
    a.Paragrafo("Trasmittanze in W/(m²K).", Autore::Nota);
    a.Vuoto();
    a.Coppie({{"Resistenza termica aggiuntiva (chiusure oscuranti) [m²K/W]", "«RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE»"},
              {"Trasmittanza termica totale [W/(m²K)]", "«TRASMITTANZA_TOTALE_COMPONENTE»"}});
    a.Vuoto();
    VerificaTrasmittanza(a);
    a.Paragrafo("Verifica dei vetri", Autore::Sezione);
    a.Tabella({{"«VERIFICA_TRASMITTANZA_VETRI»Vetri", "Valore"}, {"", ""}, {"", ""}},
              {6200, kLarghezzaUtile - 6200});
}

void ComponentePavimento(Autore& a)
{
    TestataComponente(a, "Pavimento");
    a.Paragrafo("Caratteristiche termiche", Autore::Sezione);
    a.Tabella({{"Grandezza", "Valore"},
               {"Spessore [m]", "«SPESSORE_COMPONENTE»"},
               {"Resistenza termica [m²K/W]", "«RESISTENZA_COMPONENTE»"},
               {"Trasmittanza termica U [W/(m²K)]", "«TRASMITTANZA_TERMICA_COMPONENTE»"}},
              {6200, kLarghezzaUtile - 6200});
    a.Vuoto();
    VerificaTrasmittanza(a);
}

void SimboliUnitaMisura(Autore& a)
{
    a.Paragrafo("Simboli e unità di misura", Autore::Titolo);
    a.Tabella({{"Simbolo", "Grandezza", "Unità di misura"},
               {"s", "Spessore", "m"},
               {"λ", "Conduttività termica", "W/(mK)"},
               {"C", "Conduttanza termica", "W/(m²K)"},
               {"ρ", "Massa volumica", "kg/m³"},
               {"c", "Capacità termica specifica", "J/(kgK)"},
               {"R", "Resistenza termica", "m²K/W"},
               {"Rsi, Rse", "Resistenze superficiali interna ed esterna", "m²K/W"},
               {"U", "Trasmittanza termica", "W/(m²K)"},
               {"Yie", "Trasmittanza termica periodica", "W/(m²K)"},
               {"fa", "Fattore di attenuazione", "-"},
               {"φ", "Sfasamento", "h"},
               {"Ms", "Massa superficiale", "kg/m²"},
               {"κ1, κ2", "Capacità termiche areiche interna ed esterna", "kJ/(m²K)"},
               {"δ/μ", "Fattore di resistenza al vapore", "-"},
               {"Sd", "Spessore d'aria equivalente", "m"},
               {"θ", "Temperatura", "°C"},
               {"p, psat", "Pressione di vapore e di saturazione", "Pa"},
               {"fRsi", "Fattore di temperatura sulla superficie interna", "-"},
               {"gc", "Flusso di condensa o evaporazione", "kg/m²"},
               {"Ma", "Condensa accumulata", "kg/m²"},
               {"Ag, Af, Ap", "Aree del vetro, del telaio e del pannello", "m²"},
               {"Lg", "Perimetro del vetro", "m"},
               {"Ug, Uf, Up, Uw", "Trasmittanze del vetro, del telaio, del pannello e del serramento", "W/(m²K)"},
               {"ψ", "Trasmittanza lineica del distanziale", "W/(mK)"}},
              {1800, 6039, 1800});
}

void ElencoMateriali(Autore& a, const QString& titolo, const QString& campo)
{
    a.Paragrafo(titolo, Autore::Titolo);
    a.Tabella({{"«" + campo + "»Codice", "Descrizione", "ρ [kg/m³]", "λ [W/(mK)]", "C [W/(m²K)]", "δ/μ [-]",
                "δa [kg/(msPa)]", "c [J/(kgK)]"}},
              {1100, 3339, 850, 850, 900, 800, 950, 850}, 1, 8);
    a.Paragrafo("Elenco in ordine di codice; i valori non dichiarati restano vuoti.", Autore::Nota);
}

void IndicatoriImpianto(Autore& a)
{
    a.Paragrafo("Indicatori di prestazione energetica di impianto", Autore::Titolo);
    a.Paragrafo("Comune di «COMUNE» («PROVINCIA») - gradi giorno «GRADI_GIORNO» - zona climatica «ZONA_CLIMATICA»");
    a.Paragrafo("Elaborazione del «DATA_ELABORAZIONE»", Autore::Nota);
    a.Vuoto();
    a.Paragrafo("Rendimenti dell'impianto di riscaldamento", Autore::Sezione);
    a.Coppie({{"Rendimento di emissione ηe [%]", "«NE»"},
              {"Rendimento di regolazione ηrg [%]", "«NC»"},
              {"Rendimento di distribuzione ηd [%]", "«ND»"},
              {"Rapporto ηgms / (ηe·ηrg·ηd) [%]", "«NP»"},
              {"Rendimento globale medio stagionale ηg [%]", "«NGMS»"},
              {"Rendimento globale medio stagionale minimo ηg,lim [%]", "«NGMS_LIM»"},
              {"Rendimento globale per acqua calda sanitaria [%]", "«NGMS_ACS»"}});
    a.Paragrafo("«NOTA_NGMS»", Autore::Nota);
    a.Vuoto();
    a.Paragrafo("Fabbisogni e indici", Autore::Sezione);
    a.Coppie({{"Fabbisogno annuo di energia termica per riscaldamento QH,nd [kWh]", "«QHND»"},
              {"Fabbisogno annuo di energia primaria per riscaldamento QP,H [kWh]", "«QPH»"},
              {"Fabbisogno annuo di energia termica per acqua calda sanitaria Qh,W [kWh]", "«QPW»"},
              {"Fabbisogno annuo di energia primaria per acqua calda sanitaria QP,W [kWh]", "«QHW»"},
              {"EPi [«UMEPI»]", "«EPI»"},
              {"EPi limite [«UMEPI»]", "«EPILIM»"},
              {"EPacs [«UMEPI»]", "«EPACS»"},
              {"EPgl [«UMEPI»]", "«EPGL»"},
              {"Coefficiente di prestazione della pompa di calore (COP) [-]", "«COP_POMPA_CALORE»"},
              {"COP minimo [-]", "«COP_LIMITE_POMPA_CALORE»"}});
    a.Vuoto();
    // The building's yearly totals, as the results give them: the fuel in
    // its own unit (kg or Nm³ by fuel) and the electricity from the grid.
    a.Paragrafo("Consumi annui di combustibile e di energia elettrica", Autore::Sezione);
    a.Coppie({{"Fabbisogno annuo di combustibile per riscaldamento [kg o Nm³]", "«CO2_RISC»"},
              {"Fabbisogno annuo di combustibile per acqua calda sanitaria [kg o Nm³]", "«CO2_ACS»"},
              {"Fabbisogno annuo di energia elettrica da rete per riscaldamento [kWh]", "«ENEL_RISC»"},
              {"Fabbisogno annuo di energia elettrica da rete per acqua calda sanitaria [kWh]", "«ENEL_ACS»"}});
}

// --- Law 10/91 technical report ------------------------------------------------------------------

void RelazioneTecnica(Autore& a)
{
    a.Paragrafo("RELAZIONE TECNICA", Autore::Titolo);
    a.Paragrafo("di cui al comma 1 dell'articolo 28 della legge 9 gennaio 1991, n. 10, attestante la rispondenza "
                "alle prescrizioni in materia di contenimento del consumo energetico degli edifici",
                Autore::Nota);
    a.Vuoto();
    a.Paragrafo("1. INFORMAZIONI GENERALI", Autore::Sezione);
    a.Coppie({{"Comune di", "«COMUNE»"},
              {"Provincia", "«PROVINCIA»"},
              {"Progetto per la realizzazione di", "«REALIZZAZIONE»"},
              {"Sito in", "«SITO_IN»"},
              {"Permesso di costruire n.", "«CONCESSIONE_N» del «CONCESSIONE_DEL»"},
              {"Classificazione dell'edificio (art. 3 DPR 412/93)", "«CLASSIFICAZIONE_EDIFICIO»"},
              {"Destinazione d'uso prevalente", "«DESTINAZIONE_USO_PREVALENTE»"},
              {"Numero delle unità abitative", "«UNITA_ABITATIVE»"},
              {"Committente", "«COMMITTENTE»"},
              {"Progettista degli impianti termici", "«PROGETTISTA_IMPIANTI_TERMICI»"},
              {"Direttore dei lavori degli impianti termici", "«DIRETTORE_IMPIANTI_TERMICI»"}});
    a.Paragrafo("«CK_EDIFICIO_PUBBLICO» Edificio pubblico o a uso pubblico");
    a.Vuoto();
    a.Paragrafo("2. FATTORI TIPOLOGICI DELL'EDIFICIO", Autore::Sezione);
    a.Paragrafo("Gli elementi tipologici forniti, al solo scopo di supportare la presente relazione, sono:",
                Autore::Nota);
    a.Paragrafo("«CK_PIANTE» Piante di ciascun piano degli edifici con orientamento e indicazione d'uso "
                "prevalente dei singoli locali");
    a.Paragrafo("«CK_PROSPETTI» Prospetti e sezioni degli edifici con evidenziazione dei sistemi fissi di "
                "protezione solare");
    a.Paragrafo("«CK_ELABORATI» Elaborati grafici relativi a eventuali sistemi solari passivi e ai ponti termici");
    a.Vuoto();
    a.Paragrafo("3. PARAMETRI CLIMATICI DELLA LOCALITÀ", Autore::Sezione);
    a.Coppie({{"Gradi giorno (DPR 412/93)", "«GRADI_GIORNO»"},
              {"Zona climatica", "«ZONA_CLIMATICA»"},
              {"Temperatura minima di progetto [°C]", "«TEMPERATURA_MINIMA_PROGETTO»"},
              {"Temperatura esterna minima invernale [°C]", "«TEMPERATURA_MIN_INV»"},
              {"Temperatura esterna massima estiva [°C]", "«TEMPERATURA_MAX_EST»"},
              {"Umidità relativa esterna [%]", "«UMIDITA_REL»"},
              {"Irradianza nel mese di massima insolazione [W/m²]", "«IRRADIANZA»"}});
    a.Vuoto();
    a.Paragrafo("4. DATI TECNICI E COSTRUTTIVI DELL'EDIFICIO", Autore::Sezione);
    a.Tabella({{"Volume lordo V [m³]", "Superficie disperdente S [m²]", "Rapporto S/V [1/m]",
                "Superficie utile [m²]", "θint [°C]", "φint [%]"},
               {"«VOLUME_LORDO»", "«SUPERFICIE_ESTERNA»", "«RAPPORTO_SV»", "«SUPERFICIE_UTILE»",
                "«TEMPERATURA_PROGETTO»", "«UMIDITA_PROGETTO»"}},
              {}, 1, 8);
    a.Coppie({{"Temperatura interna invernale [°C]", "«TEMPERATURA_INT_INV»"},
              {"Umidità relativa interna invernale [%]", "«UM_INT_INV»"},
              {"Temperatura interna estiva [°C]", "«TEMPERATURA_INT_EST»"},
              {"Umidità relativa interna estiva [%]", "«UM_INT_EST»"},
              {"Rapporto superficie trasparente / superficie utile [-]", "«RAPPORTO_TRASPARENTE_SU»"}});
    a.Vuoto();

    a.NuovaPagina();
    a.Paragrafo("5. DATI RELATIVI AGLI IMPIANTI", Autore::Sezione);
    a.Paragrafo("5.1 Impianti termici");
    a.Paragrafo("«CK_IMP_CENTR» Impianto centralizzato     «CK_IMP_AUTO» Impianto autonomo");
    a.Coppie({{"Descrizione dell'impianto", "«DESCR_IMP»"},
              {"Sistemi di generazione", "«SISTEMI_GENERAZIONE»"},
              {"Sistemi di termoregolazione", "«SISTEMI_TERMOREG»"},
              {"Sistemi di contabilizzazione dell'energia termica", "«SISTEMI_CONTABILIZZAZIONE»"},
              {"Sistemi di distribuzione del vettore termico", "«SISTEMI_DISTRIBUZIONE»"},
              {"Sistemi di ventilazione forzata", "«SISTEMI_VENTILAZIONE»"},
              {"Sistemi di accumulo termico", "«SISTEMI_ACCUMULO»"}});
    a.Paragrafo("Produzione di acqua calda sanitaria:");
    a.Paragrafo("«CK_IMP_COMBINATO» Impianto combinato     «CK_IMP_SOLO_ACS» Impianto dedicato");
    a.Coppie({{"Descrizione", "«DESCR_IMP_ACS»"},
              {"Durezza dell'acqua di alimentazione [°F]", "«DUREZZA_ACQUA»"},
              {"Fluido termovettore", "«FLUIDO_TERMOVETTORE»"}});
    a.Vuoto();
    // The heating generator's figures print as its page holds them.
    a.Paragrafo("5.2 Specifiche dei generatori di energia", Autore::Sezione);
    a.Coppie({{"Potenza termica utile nominale Pn [kW]", "«VALORE_NOM_POT»"},
              {"Combustibile", "«COMBUSTIBILE»"}});
    a.Tabella({{"Rendimento termico utile [%]", "Valore", "A condensazione", "T mandata [°C]", "T ritorno [°C]",
                "Di progetto", "Minimo di legge"},
               {"al 100% di Pn", "«ETA_PN_100»", "«ETA_PN_100_COND»", "«TEMP_MANDATA_100»", "«TEMP_RITORNO_100»",
                "«VAL_PROG_ETA_100»", "«VAL_MIN_ETA_100»"},
               {"al 30% di Pn", "«ETA_PN_30»", "«ETA_PN_30_COND»", "«TEMP_MANDATA_30»", "«TEMP_RITORNO_30»",
                "«VAL_PROG_ETA_30»", "«VAL_MIN_ETA_30»"}},
              {}, 1, 8);
    a.Paragrafo("Generatori a biomassa:");
    a.Tabella({{"Classe", "Polveri", "Carbonio organico", "Monossido di carbonio", "Ossidi di azoto",
                "Ossidi di zolfo"},
               {"«CLASSE_BIO»", "«POLVERI»", "«CARBONIO»", "«MONOSSIDO»", "«AZOTO»", "«ZOLFO»"}},
              {}, 1, 8);
    a.Paragrafo("Pompe di calore:");
    a.Coppie({{"Coefficiente di prestazione COP [-]", "«COP_POMPA_CALORE»"},
              {"COP minimo [-]", "«COP_LIMITE_POMPA_CALORE»"}});
    a.Vuoto();
    a.Paragrafo("5.3 Specifiche relative ai sistemi di regolazione dell'impianto termico", Autore::Sezione);
    a.Paragrafo("«CONDUZIONE_CONTINUA» Conduzione continua con attenuazione notturna     "
                "«CONDUZIONE_INTERMITTENTE» Conduzione intermittente");
    a.Coppie({{"Sistema di telegestione", "«SISTEMA_TELEGESTIONE»"},
              {"Regolazione climatica in centrale termica", "«SISTEMA_TERMOREG_CT»"},
              {"Regolazione di zona", "«SISTEMA_TERMOREG_ZONE»"},
              {"Dispositivi di regolazione dei singoli ambienti", "«DISPOSITIVI_REG»"},
              {"Sistema di automazione (BACS)", "«BACS»"},
              {"Dispositivi per la contabilizzazione del calore", "«DISPOSITIVI_CONT»"}});
    a.Vuoto();
    a.Paragrafo("5.4 Terminali di erogazione, distribuzione e trattamento", Autore::Sezione);
    a.Tabella({{"Numero di apparecchi", "Tipo", "Potenza termica nominale [kW]", "Potenza elettrica nominale"},
               {"«T_ER_NUM_APP»", "«T_ER_TIPO»", "«T_ER_PN_TER»", "«T_ER_PN_ELE»"}},
              {}, 1, 8);
    a.Coppie({{"Condotti di evacuazione dei prodotti della combustione", "«CONDOTTI_EVACU»"},
              {"Sistemi di trattamento dell'acqua", "«SISTEMI_TRATTAMENTO»"},
              {"Isolamento della rete di distribuzione", "«SPECIFICHE_ISO_DISTR»"},
              {"Pompe di circolazione", "«SPECIFICHE_POMPA»"}});
    a.Vuoto();
    a.Paragrafo("5.5 Ventilazione", Autore::Sezione);
    a.Coppie({{"Ricambi d'aria delle zone [h⁻¹]", "«RIC_ARIA_ZONE»"},
              {"Portata d'aria della ventilazione meccanica [m³/h]", "«PORT_ARIA_RIC_MECC»"},
              {"Portata d'aria nel recuperatore [m³/h]", "«PORT_ARIA_RECUP»"},
              {"Rendimento del recuperatore", "«ETA_RECUP»"}});
    a.Vuoto();
    a.Paragrafo("5.6 Fonti rinnovabili", Autore::Sezione);
    a.Coppie({{"Fonte rinnovabile per acqua calda sanitaria", "«FER_ACS»"},
              {"Fabbisogno annuo per acqua calda sanitaria [kWh/anno]", "«FABB_ACS»"},
              {"Fabbisogno di energia per acqua calda sanitaria [kWh/anno]", "«FABB_ELE_PER_ACS»"},
              {"Energia per acqua calda sanitaria da fonti rinnovabili [kWh/anno]", "«ENERGIA_PER_ACS_DA_FER»"},
              {"Copertura da fonti rinnovabili [%]", "«PERC_COP_ACS»"},
              {"Fonte rinnovabile per energia elettrica", "«FER_ELE»"},
              {"Fabbisogno annuo di energia elettrica [kWh/anno]", "«FABB_ELE»"},
              {"Fabbisogno di energia elettrica da fonti rinnovabili [kWh/anno]", "«FABB_ELE_DA_FER»"},
              {"Energia elettrica da fonti rinnovabili [kWh/anno]", "«ENERGIA_ELE_DA_FER»"},
              {"Potenza elettrica da fonti rinnovabili [kW]", "«POT_ELE_DA_FER»"},
              {"Copertura elettrica da fonti rinnovabili [%]", "«PERC_COP_ELE»"},
              {"Potenza termica installata [kW]", "«POT_TERM_INSTALL»"},
              {"Potenza elettrica installata [kW]", "«POT_ELE_INSTALL»"},
              {"Altri sistemi", "«ALTRI_SISTEMI»"}});
    a.Vuoto();

    // Section 6 follows on: a page of its own left the last rows of the
    // renewables table alone on a near-blank page.
    a.Paragrafo("6. PRINCIPALI RISULTATI DEI CALCOLI", Autore::Sezione);
    a.Paragrafo("6.1 Involucro edilizio: trasmittanza delle chiusure");
    a.Tabella({{"«ELENCO_CHIUSURE»Componente", "U [W/(m²K)]", "U limite [W/(m²K)]"}}, {5239, 2200, 2200}, 1, 8);
    a.Paragrafo("6.2 Trasmittanza termica periodica delle chiusure opache");
    a.Tabella({{"«ELENCO_TRASMITTANZA_PERIODICA»Componente", "Yie [W/(m²K)]", "Yie limite [W/(m²K)]"}},
              {5239, 2200, 2200}, 1, 8);
    a.Coppie({{"Ponti termici", "«ELENCO_PTERMICI»"},
              {"Serramenti", "«DESCR_SERRAMENTI»"}});
    a.Vuoto();
    a.Paragrafo("6.3 Indici di prestazione energetica per la climatizzazione invernale", Autore::Sezione);
    a.Tabella({{"Grandezza", "Valore", "Limite", "Esito"},
               {"EPi [«UMEPI»]", "«EPI»", "«EPILIM»", "«VERIFICA_EPI»"},
               {"Fabbisogno normalizzato FEN [kJ/(m³·GG)]", "«FEN»", "", ""},
               {"EPe (raffrescamento) [«UMEPI»]", "«EPE_INVOL_DPR59_ART4»", "«EPE_INVOL_LIMITE_DPR59_ART4»",
                "«VERIFICA_EPE_DPR59_ART4»"}},
              {4239, 1800, 1800, 1800}, 1, 9);
    a.Coppie({{"Rendimento globale medio stagionale ηg [%]", "«NGMS»"},
              {"Rendimento globale medio stagionale minimo di legge ηg,lim [%]", "«NGMS_LIM»"},
              {"Rendimento di emissione ηe [%]", "«NE»"},
              {"Rendimento di regolazione ηrg [%]", "«NC»"},
              {"Rendimento di distribuzione ηd [%]", "«ND»"},
              {"Rapporto ηgms / (ηe·ηrg·ηd) [%]", "«NP»"},
              {"Fabbisogno di energia termica utile QH,nd [kWh]", "«QHND»"},
              {"Fabbisogno di energia primaria QP,H [kWh]", "«QPH»"},
              {"EPgl [«UMEPI»]", "«EPGL»"},
              {"Limite di EPgl (limite di EPi più limite di EPacs) [«UMEPI»]", "«EPGLLIM»"},
              {"Limite di EPacs [«UMEPI»]", "«EPACSLIM»"},
              {"Classe energetica per il riscaldamento", "«CLASSE_ENERGETICA_RISC»"},
              {"Verifica dei limiti", "«VERIFICA_LIMITI»"}});
    a.Paragrafo("«NOTA_NGMS»", Autore::Nota);
    a.Vuoto();
    a.Paragrafo("7. ELEMENTI SPECIFICI CHE MOTIVANO EVENTUALI DEROGHE", Autore::Sezione);
    a.Coppie({{"Sistemi compensativi", "«SISTEMI_COMPENSATIVI»"},
              {"Elementi specifici", "«ELEMENTI_SPECIFICI»"},
              {"Valutazioni specifiche", "«VALUTAZIONI_SPECIFICHE»"}});
    a.Vuoto();
    a.Paragrafo("8. DOCUMENTAZIONE ALLEGATA", Autore::Sezione);
    a.Tabella({{"Documento", "N."},
               {"Piante di ciascun piano", "«N_PIANTE»"},
               {"Prospetti e sezioni", "«N_PROSPETTI»"},
               {"Elaborati sugli ombreggiamenti", "«N_ELAB_OMBREGG»"},
               {"Elaborati sugli apporti solari passivi", "«N_ELAB_APPORTI»"},
               {"Schemi funzionali degli impianti", "«N_SCHEMI»"},
               {"Tabelle dei componenti opachi", "«N_TABELLE_OPACHI»"},
               {"Tabelle dei serramenti", "«N_TABELLE_FIN»"},
               {"Elaborati sulla ventilazione", "«N_ELAB_VENTIL»"},
               {"Altro", "«ALTRO»"}},
              {7639, 2000});
    a.Vuoto();
    a.Paragrafo("9. DICHIARAZIONE DI RISPONDENZA", Autore::Sezione);
    a.Paragrafo("Il sottoscritto, iscritto all'albo professionale, essendo a conoscenza delle sanzioni previste, "
                "dichiara sotto la propria personale responsabilità che il progetto relativo alle opere di cui "
                "sopra è rispondente alle prescrizioni della legge 9 gennaio 1991, n. 10, e dei suoi decreti "
                "attuativi, e che i dati e le informazioni contenuti nella relazione tecnica sono conformi a "
                "quanto contenuto o desumibile dagli elaborati progettuali.");
    a.Vuoto();
    a.Paragrafo("Data «DATA_STAMPA»                                        Firma ______________________________");
}

// --- National certificates ------------------------------------------------------------------------

void AttestatoTestata(Autore& a, bool qualificazione)
{
    a.Paragrafo(qualificazione ? "ATTESTATO DI QUALIFICAZIONE ENERGETICA" : "ATTESTATO DI CERTIFICAZIONE ENERGETICA",
                Autore::Titolo);
    a.Paragrafo("Linee guida nazionali per la certificazione energetica degli edifici (DM 26 giugno 2009)",
                Autore::Nota);
    if (!qualificazione)
        a.Coppie({{"Codice del certificato", "«CODICE_CERTIFICATO»"}, {"Valido fino al", "«VALIDITA_CERTIFICATO»"}});
    a.Vuoto();
    a.Paragrafo("1. INFORMAZIONI GENERALI", Autore::Sezione);
    a.Coppie({{"Riferimenti catastali", "«RIFERIMENTI_CATASTALI»"},
              {"Indirizzo dell'edificio", "«INDIRIZZO_EDIFICIO»"},
              {"Comune", "«COMUNE» («PROVINCIA»)"},
              {"Proprietà", "«PROPRIETA»"},
              {"Indirizzo della proprietà", "«INDIRIZZO_PROPRIETA»"},
              {"Telefono / e-mail", "«TELEFONO_PROPRIETA» «EMAIL_PROPRIETA»"},
              {"Destinazione d'uso", "«DESTINAZIONE_USO»"},
              {"Classificazione (DPR 412/93)", "«CLASSIFICAZIONE_EDIFICIO»"},
              {"Anno di costruzione", "«ANNO_COSTRUZIONE_EDIFICIO»"},
              {"Tipologia edilizia", "«TIPOLOGIA_EDILIZIA»"},
              {"Tipologia costruttiva", "«TIPOLOGIA_COSTRUTTIVA»"},
              {"Tipologia dell'edificio", "«TIPOLOGIA_EDIFICIO»"},
              {"Numero di appartamenti", "«NUMERO_APPARTAMENTI_EDIFICIO»"},
              {"Volume lordo riscaldato V [m³]", "«VOLUME_LORDO»"},
              {"Superficie disperdente S [m²]", "«SUPERFICIE_ESTERNA»"},
              {"Rapporto S/V [1/m]", "«RAPPORTO_SV»"},
              {"«STR_SUPERFICIE_VOLUME» [«UNITA_MISURA_M2_M3»]", "«SUPERFICIE_UTILE_VOLUME»"},
              {"Zona climatica", "«ZONA_CLIMATICA»"},
              {"Gradi giorno", "«GRADI_GIORNO»"}});
    if (!qualificazione) {
        a.Paragrafo("Motivazione dell'attestato:");
        a.Paragrafo("«CK_NUOVA_COSTRUZIONE» Nuova costruzione     «CK_PASSAGGIO_PROPRIETA» Passaggio di proprietà     "
                    "«CK_RIQUALIFICAZIONE_ENERGETICA» Riqualificazione energetica");
    }
    a.Vuoto();
}

void AttestatoClasse(Autore& a, bool legenda)
{
    a.Paragrafo("2. CLASSE ENERGETICA GLOBALE DELL'EDIFICIO", Autore::Sezione);
    a.Paragrafo("«GRAFICO_SCALA_ENERGETICA»");
    a.Coppie({{"Classe energetica globale", "«CLASSE_ENERGETICA_GLOBALE»"},
              {"Indice di prestazione energetica globale EPgl [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPGL»"},
              {"EPgl di riferimento [«UNITA_MISURA_GRANDEZZE_EPI»]", "«RIFERIMENTO_EPGL»"},
              {"Indice di prestazione per il riscaldamento EPi [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPI»"},
              {"Classe energetica per il riscaldamento", "«CLASSE_ENERGETICA_RISC»"},
              {"Emissioni di CO2 [«UNITA_MISURA_CO2»]", "«EMISSIONI_CO2»"}});
    a.Paragrafo("Servizi energetici inclusi nella classificazione:");
    a.Paragrafo("«SERVIZI_ENERGETICI_RISCALDAMENTO» Riscaldamento   «SERVIZI_ENERGETICI_ACS» Acqua calda sanitaria   "
                "«SERVIZI_ENERGETICI_RAFFRESCAMENTO» Raffrescamento   «SERVIZI_ENERGETICI_ILLUMINAZIONE» Illuminazione");
    a.Paragrafo("«CRUSCOTTO_GLOBALE»");
    a.Vuoto();
    a.Paragrafo("3. QUALITÀ TERMICA ESTIVA DELL'INVOLUCRO", Autore::Sezione);
    a.Tabella({{"«QUALITA_PRESTAZIONALE_1»", "«QUALITA_PRESTAZIONALE_2»", "«QUALITA_PRESTAZIONALE_3»",
                "«QUALITA_PRESTAZIONALE_4»", "«QUALITA_PRESTAZIONALE_5»"},
               {"ottima", "buona", "media", "sufficiente", "mediocre"}},
              {}, 0);
    a.Coppie({{"EPe,invol [kWh/(m²·a)]", "«EPE_INVOL»"},
              {"Prestazioni estive", "«RAFF_PRESTAZIONI»"},
              {"Qualità prestazionale estiva", "«RAFF_QUALITA_PRESTAZIONALE»"}});
    a.Vuoto();
    a.Paragrafo("4. PRESTAZIONI ENERGETICHE PARZIALI", Autore::Sezione);
    // Each figure names its quantity: the heating and cooling limits are the
    // ones of EPi and EPe, not of the envelope indices beside them.
    a.Tabella({{"Servizio", "Indice", "Limite di legge", "Rendimento medio stagionale [%]", "Da fonti rinnovabili"},
               {"Riscaldamento", "EPi,invol «EPI_INVOL»", "EPi,lim «EPI_LIMITE_LEGGE»",
                "«RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO»", "«RISCALDAMENTO_FONTI_RINNOVABILI»"},
               {"Raffrescamento", "EPe,invol «EPE_INVOL»", "EPe,lim «EPE_INVOL_LIMITE_DPR59_ART4»", "",
                "«RAFFRESCAMENTO_FONTI_RINNOVABILI»"},
               {"Acqua calda sanitaria", "EPacs «EPACS»", "EPacs,lim «EPACSLIM»", "", "«ACS_FONTI_RINNOVABILI»"},
               {"Illuminazione", "EPill «EPILL»", "EPill,lim «EPILL_LIMITE_LEGGE»", "", "«ILLUMINAZIONE_FONTI_RINNOVABILI»"}},
              {1900, 2200, 1800, 1900, 1839}, 1, 8);
    // The envelope indices are per m² whatever the building's classification.
    a.Paragrafo("EPi,invol ed EPe,invol in kWh/(m²·a); i limiti, EPacs, EPill e l'energia da fonti rinnovabili in "
                "«UNITA_MISURA_GRANDEZZE_EPI».",
                Autore::Nota);
    a.Paragrafo("«NOTA_NGMS»", Autore::Nota);
    a.Tabella({{"Riscaldamento", "Raffrescamento", "Acqua calda sanitaria"},
               {"«CRUSCOTTO_RISCALDAMENTO»", "«CRUSCOTTO_RAFFRESCAMENTO»", "«CRUSCOTTO_ACS»"}},
              {3213, 3213, 3213});
    if (legenda) {
        a.Paragrafo("Legenda dei cruscotti", Autore::Sezione);
        a.Paragrafo("«LEGENDA_CRUSCOTTI»");
    }
    a.Vuoto();
}

void AttestatoImpiantiEInterventi(Autore& a, bool qualificazione)
{
    a.Paragrafo("5. METODOLOGIE DI CALCOLO ADOTTATE", Autore::Sezione);
    a.Paragrafo("«METODOLOGIE_CALCOLO_ADOTTATE»");
    a.Vuoto();
    a.Paragrafo("6. IMPIANTI", Autore::Sezione);
    a.Coppie({{"Tipologia dell'impianto", "«TIPOLOGIA_IMPIANTO»"}});
    a.Tabella({{"Impianto", "Anno di installazione", "Tipologia", "Potenza nominale [kW]", "Combustibile"},
               {"Riscaldamento", "«IMPIANTO_RISCALDAMENTO_ANNO_INSTALLAZIONE»", "«IMPIANTO_RISCALDAMENTO_TIPOLOGIA»",
                "«IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE»", "«IMPIANTO_RISCALDAMENTO_COMBUSTIBILE»"},
               {"Acqua calda sanitaria", "«IMPIANTO_ACS_ANNO_INSTALLAZIONE»", "«IMPIANTO_ACS_TIPOLOGIA»",
                "«IMPIANTO_ACS_POTENZA_NOMINALE»", "«IMPIANTO_ACS_COMBUSTIBILE»"},
               {"Raffrescamento", "«IMPIANTO_RAFFRESCAMENTO_ANNO_INSTALLAZIONE»", "«IMPIANTO_RAFFRESCAMENTO_TIPOLOGIA»",
                "«IMPIANTO_RAFFRESCAMENTO_POTENZA_NOMINALE»", "«IMPIANTO_RAFFRESCAMENTO_COMBUSTIBILE»"},
               {"Illuminazione", "«IMPIANTO_ILLUMINAZIONE_ANNO_INSTALLAZIONE»", "«IMPIANTO_ILLUMINAZIONE_TIPOLOGIA»",
                "«IMPIANTO_ILLUMINAZIONE_POTENZA_NOMINALE»", ""},
               {"Fonti rinnovabili", "«IMPIANTO_FONTI_RINN_ANNO_INSTALLAZIONE»", "«IMPIANTO_FONTI_RINN_TIPOLOGIA»",
                "Energia prodotta «IMPIANTO_FONTI_RINN_ENERGIA_PRODOTTA»", ""}},
              {1900, 1700, 2339, 1900, 1800}, 1, 8);
    a.Vuoto();
    if (qualificazione) {
        a.Paragrafo("7. CONDIZIONI DI ESERCIZIO", Autore::Sezione);
        a.Coppie({{"Temperatura interna invernale [°C]", "«TEMP_INV_AQE»"},
                  {"Temperatura interna estiva [°C]", "«TEMP_EST_AQE»"},
                  {"Umidità relativa interna [%]", "«UM_REL_AQE»"},
                  {"Combustibile", "«COMBUSTIBILE_AQE»"},
                  {"Ricambi d'aria delle zone [h⁻¹]", "«RIC_ARIA_ZONE_AQE»"},
                  {"Portata d'aria della ventilazione meccanica [m³/h]", "«PORT_ARIA_RIC_MECC_AQE»"},
                  {"Portata d'aria nel recuperatore [m³/h]", "«PORT_ARIA_RECUP_AQE»"},
                  {"Rendimento del recuperatore", "«ETA_RECUP_AQE»"},
                  {"Data", "«DATA_AQE»"}});
        a.Vuoto();
    }
    a.Paragrafo(qualificazione ? "8. INTERVENTI DI MIGLIORAMENTO" : "7. RACCOMANDAZIONI", Autore::Sezione);
    std::vector<QStringList> righe{{"Intervento", "Classe raggiungibile", "Tempo di ritorno [anni]"}};
    for (int n = 1; n <= 5; ++n)
        righe.push_back({QStringLiteral("«INTERVENTO_%1_DESCRIZIONE»").arg(n),
                         QStringLiteral("«INTERVENTO_%1_PRESTAZIONE_ENERGETICA»").arg(n),
                         QStringLiteral("«INTERVENTO_%1_TEMPO_RITORNO»").arg(n)});
    a.Tabella(righe, {5639, 2000, 2000}, 1, 8);
    a.Coppie({{"Prestazione energetica raggiungibile [«UNITA_MISURA_GRANDEZZE_EPI»]", "«PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE»"},
              {"Tempo di ritorno complessivo [anni]", "«TEMPO_DI_RITORNO»"}});
    a.Vuoto();
}

void AttestatoSoggetti(Autore& a, bool qualificazione)
{
    // No page of its own: the pages fill as the figures and dials allow.
    if (qualificazione) {
        a.Paragrafo("9. SOGGETTI COINVOLTI", Autore::Sezione);
        a.Tabella({{"Ruolo", "Nome", "Indirizzo", "Telefono / e-mail"},
                   {"Progettista architettonico", "«PROGETTISTA_ARCHITETTONICO»", "«INDIRIZZO_PROGETTISTA_ARCHITETTONICO»",
                    "«TELEFONO_MAIL_PROGETTISTA_ARCHITETTONICO»"},
                   {"Progettista degli impianti", "«PROGETTISTA_IMPIANTI»", "«INDIRIZZO_PROGETTISTA_IMPIANTI»",
                    "«TELEFONO_MAIL_PROGETTISTA_IMPIANTI»"},
                   {"Costruttore", "«COSTRUTTORE»", "«INDIRIZZO_COSTRUTTORE»", "«TELEFONO_MAIL_COSTRUTTORE»"},
                   {"Direttore dei lavori", "«DIRETTORE_LAVORI»", "«INDIRIZZO_DIRETTORE_LAVORI»",
                    "«TELEFONO_MAIL_DIRETTORE_LAVORI»"}},
                  {2200, 2500, 2739, 2200}, 1, 8);
        a.Vuoto();
        a.Paragrafo("10. TECNICO ABILITATO", Autore::Sezione);
        a.Coppie({{"Nome", "«TECNICO_ABILITATO»"},
                  {"Indirizzo", "«INDIRIZZO_TECNICO_ABILITATO»"},
                  {"Telefono / e-mail", "«TELEFONO_MAIL_TECNICO_ABILITATO»"},
                  {"Titolo", "«TITOLO_TECNICO_ABILITATO»"},
                  {"Ordine / iscrizione", "«ORDINE_ISCRIZIONE_TECNICO_ABILITATO»"},
                  {"Ruolo", "«RUOLO_TECNICO_ABILITATO»"},
                  {"Dichiarazione di indipendenza", "«DICHIARAZIONE_INDIPENDENZA»"}});
        a.Vuoto();
        a.Paragrafo("Note: «NOTA_AQE»");
    } else {
        a.Paragrafo("8. SOGGETTO CERTIFICATORE", Autore::Sezione);
        a.Paragrafo("«CERTIFICATORE_ENTE_PUBBLICO» Ente / organismo pubblico   «CERTIFICATORE_TECNICO_ABILITATO» "
                    "Tecnico abilitato   «CERTIFICATORE_ENERGY_MANAGER» Energy manager   "
                    "«CERTIFICATORE_ORGANISMO_SOCIETA» Organismo / società");
        a.Coppie({{"Nome", "«SOGGETTO_CERTIFICATORE»"},
                  {"Indirizzo", "«INDIRIZZO_SOGGETTO_CERTIFICATORE»"},
                  {"Telefono / e-mail", "«TELEFONO_MAIL_SOGGETTO_CERTIFICATORE»"},
                  {"Titolo", "«TITOLO_SOGGETTO_CERTIFICATORE»"},
                  {"Ordine / iscrizione", "«ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE»"},
                  {"Dichiarazione di indipendenza", "«DICHIARAZIONE_INDIPENDENZA»"},
                  {"Informazioni aggiuntive", "«INFORMAZIONI_AGGIUNTIVE»"}});
        a.Vuoto();
        a.Paragrafo("9. DATI DI INGRESSO", Autore::Sezione);
        a.Paragrafo("«DATI_INGRESSO_PROGETTO_ENERGETICO» Progetto energetico   «DATI_INGRESSO_RILIEVO_EDIFICIO» "
                    "Rilievo sull'edificio");
        a.Coppie({{"Provenienza e responsabilità", "«PROVENIENZA_E_RESPONSABILITA»"}});
        a.Vuoto();
        a.Paragrafo("10. SOPRALLUOGHI", Autore::Sezione);
        a.Paragrafo("«DESCRIZIONE_SOPRALLUOGO_1»");
        a.Paragrafo("«DESCRIZIONE_SOPRALLUOGO_2»");
        a.Paragrafo("«DESCRIZIONE_SOPRALLUOGO_3»");
        a.Vuoto();
        a.Paragrafo("Note: «NOTA_ACE»");
    }
    a.Vuoto();
    a.Paragrafo("Data «DATA_STAMPA»                                        Firma ______________________________");
}

std::function<void(Autore&)> Attestato(bool qualificazione, bool legenda)
{
    return [qualificazione, legenda](Autore& a) {
        AttestatoTestata(a, qualificazione);
        AttestatoClasse(a, legenda);
        AttestatoImpiantiEInterventi(a, qualificazione);
        AttestatoSoggetti(a, qualificazione);
    };
}

} // namespace

std::vector<Modello> Modelli()
{
    return {
        {"Componente_Opaco", "EDIFICIO", ComponenteOpaco},
        {"Verifica_Igrometrica_Opaco", "EDIFICIO", VerificaIgrometricaOpaco},
        {"Opaco_Massa_Trasmittanza", "EDIFICIO", OpacoMassaTrasmittanza},
        {"Opaco_Massa_Trasmittanza_Struttura_Generica", "EDIFICIO", OpacoMassaTrasmittanzaGenerica},
        {"Componente_Trasparente", "EDIFICIO", ComponenteTrasparente},
        {"Verifica_Igrometrica_Trasparente", "EDIFICIO", VerificaIgrometricaTrasparente},
        {"Componente_Pavimento", "EDIFICIO", ComponentePavimento},
        {"Simboli_Unita_Misura", "EDIFICIO", SimboliUnitaMisura},
        {"Util-Materiali utente", "EDIFICIO",
         [](Autore& a) { ElencoMateriali(a, "Archivio dei materiali dell'utente", "MATERIALI_UTENTE"); }},
        {"Util-Materiali base", "EDIFICIO",
         [](Autore& a) { ElencoMateriali(a, "Archivio dei materiali di base", "MATERIALI_BASE"); }},
        {"Util-Indicatori di prestazione energetica di impianto", "EDIFICIO", IndicatoriImpianto},
        {"Relazione_Tecnica_L10_91", "EDIFICIO", RelazioneTecnica},
        {"DPR59_09_ACE", "EDIFICIO_ZONA", Attestato(false, false)},
        {"DPR59_09_ACE (con legenda)", "EDIFICIO_ZONA", Attestato(false, true)},
        {"DPR59_09_AQE", "EDIFICIO_ZONA", Attestato(true, false)},
        {"DPR59_09_AQE (con legenda)", "EDIFICIO_ZONA", Attestato(true, true)},
    };
}

QString IntestazioneDi(const Modello& m)
{
    return m.nome + Stampe::Separatore + Stampe::VersioneCampi + Stampe::Separatore + m.ambito;
}

QStringList ControllaModello(TextControl& d, const QString& attesa, const QHash<QString, bool>& catalogo)
{
    QStringList errori;
    if (d.Property(ProprietaIntestazioneModello) != attesa)
        errori << QStringLiteral("intestazione \"%1\" invece di \"%2\"").arg(d.Property(ProprietaIntestazioneModello), attesa);
    QSet<int> visti;
    for (int id = d.NextField(0); id != 0 && !visti.contains(id); id = d.NextField(id)) {
        visti.insert(id);
        d.SetCurrentFieldId(id);
        const QStringList dati = d.FieldData().split(QLatin1Char('\t'));
        const QString codice = dati.value(1);
        if (dati.value(0) != QLatin1String("MERGEFIELD") || codice.isEmpty()) {
            errori << QStringLiteral("campo senza codice");
            continue;
        }
        if (!catalogo.contains(codice)) {
            errori << QStringLiteral("il campo %1 non è nel catalogo").arg(codice);
            continue;
        }
        if (catalogo.value(codice))
            errori << QStringLiteral("il campo %1 è obsoleto").arg(codice);
        const auto routine = RoutineDelCampo(codice);
        if (!routine)
            continue;
        const TabellaMinima minima = TabellaMinimaDelCampo(*routine);
        if (!minima.Richiesta())
            continue;
        d.SetSelectionStart(d.CurrentFieldStart());
        const int t = d.TableAtCaret();
        if (t == 0)
            errori << QStringLiteral("il campo %1 deve stare in una tabella").arg(codice);
        else if (d.TableRowCount(t) < minima.righe || d.TableColumnCount(t) < minima.colonne)
            errori << QStringLiteral("la tabella del campo %1 ha %2 righe e %3 colonne, ne servono almeno %4 e %5")
                          .arg(codice)
                          .arg(d.TableRowCount(t))
                          .arg(d.TableColumnCount(t))
                          .arg(minima.righe)
                          .arg(minima.colonne);
    }
    d.SetCurrentFieldId(0);
    return errori;
}


} // namespace genera_modelli
