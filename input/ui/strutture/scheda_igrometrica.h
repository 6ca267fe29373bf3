#pragma once
// The hygrothermal check of the project's components editor: the panel of
// boundary conditions (what the light-structure box and the humidity method
// show, the monthly grid with its editing rules), the check run with its
// surface and interstitial grids, the two verdict boxes and the twelve monthly
// Glaser charts, and the same screen filled again from a stored check without
// calculating anything.
//
// The calculations are the component engine's: this class only gathers their
// input from the editor's controls and shows their results; what it shows is
// also kept in the editor's element record, which the component writer stores.

#include "components/physics/condensa_13788.h"
#include "xml/xml_node.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class frmStrutture;
class GraficoInterstiziale;
class QLabel;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QWidget;

class SchedaIgrometrica : public QObject
{
    Q_OBJECT
public:
    // Builds the three result sheets on the editor's sheet control (after the
    // boundary-condition sheet) and binds to the editor's panel.
    explicit SchedaIgrometrica(frmStrutture& editor);

    // The monthly boundary conditions into the grid (nothing when the
    // condensation check is unticked or the site has no climate).
    void CalcolaCondizioniAlContorno();
    // The check on the component shown. False, with the reason in the message
    // pane, when it could not run to the end: the results it could not give
    // are cleared, never left from an earlier run.
    bool EseguiVerificaIgrometrica();
    // A stored check shown again ("Dati_Componente" of the component).
    void LeggiVerificaIgrometrica(const XmlNode& dati);
    // Results cleared from the sheets, which are disabled; with `dati` also
    // from the record the component writer stores.
    void AzzeraRisultati(bool dati);

    // The boundary panel for the light-structure box and the humidity method.
    // With `ricalcola` a window's boundary conditions follow at once.
    void ImpostaVideataIgrometrica(bool ricalcola = false);
    void CambiaOrigineDatiPressione();
    // Which boundary rows the user may type (row 1..4).
    bool RigaContornoModificabile(int riga) const;
    // The typed boundary values checked; false (message 2, cursor on the cell)
    // at the first one refused.
    bool ValidaContorno();

    void CambiaTipoGrafici(int tipo);
    void CambiaAscissaGrafici(int ascissa);
    // Chart scroll range for the height of the chart window.
    void DimensionaGrafici();
    void ScorriGrafici(int valore);

    // 1 .. 12 for "Gennaio" .. "Dicembre" (exact), 0 otherwise.
    static int NumeroMese(const QString& nome);
    // The first month of the interstitial table: July to June, the first
    // month an interface (in order) condenses; 1 when none does.
    static int MesePartenza(const QList<std::array<bool, 13>>& condensa);

    QTableWidget* vsSup = nullptr;
    QLabel* lblSuperficiale = nullptr;
    QLabel* imgSuperficiale = nullptr;
    QTableWidget* vsIgro = nullptr;
    QLabel* lblInterstiziale = nullptr;
    QLabel* imgInterstiziale = nullptr;
    std::array<GraficoInterstiziale*, 12> grafInt{};
    std::array<QRadioButton*, 3> optGraf1{};
    std::array<QRadioButton*, 2> optGraf2{};
    QWidget* pctScroll = nullptr;
    QWidget* C1Scroll = nullptr;
    QScrollBar* VScrollBar = nullptr;
    QWidget* vsLegenda = nullptr;

    // Kept for the law checks and the writer; "503" positive, "504" negative.
    QString IconaSuperficiale, IconaInterstiziale;
    int MesePartenzaCondensa = 1;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisciSuperficiale();
    void CostruisciInterstiziale();
    void CostruisciGrafici();
    void CollegaContorno();
    void AggiornaContornoModificabile();
    DatiCondizioniContorno DatiPannello() const;
    void ImpostaGrigliaSuperficiale(int righe);
    void ImpostaGrigliaInterstiziale(int interfacce);
    void ScriviMassa(int riga, int colonna, double valore);
    void MostraEsitoSuperficiale(bool positivo, const QString& meseCritico, float fRsiMax, float fRsi,
                                 const QString& descrizione);
    void MostraEsitoInterstiziale(bool positivo, const QString& descrizione, const QStringList& interfacce);
    void AzzeraInterstiziale(bool dati);
    void AlimentaGrafico(int indice, int mese, const QString& d, const QString& sd, float dt, float sdt,
                         const QString& ps, const QString& pv, const QString& temp);
    void AbilitaPagine(bool interstiziale);
    void ScriviContorno(int riga, int mese, float valore, const char* formato);
    // The cell empty when the value is not known.
    void ScriviContornoNoto(int riga, int mese, float valore, const char* formato, bool noto);
    float LeggiContorno(int riga, int mese) const;

    frmStrutture& f_;
    bool tick_ = false;
    QString erroreClima_;
};
