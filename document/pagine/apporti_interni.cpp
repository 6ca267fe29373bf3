#include "document/pagine/apporti_interni.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"

namespace mApportiInterni {

namespace {

const QString kNorma = QStringLiteral("UNI/TS 11300-1:2008 ");

float Singolo(const QString& testo)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo));
}

// The number of units as a whole number; 0, an empty field (and anything
// below 1) count as one unit.
int Unita(const QString& testo)
{
    const double n = mGlobalFunctions::LeggiNumeroLocale(testo);
    const int intero = n >= 1.0 && n < 2147483647.0 ? static_cast<int>(n) : 0;
    return intero < 1 ? 1 : intero;
}

QString Formatta(double valore)
{
    return mGlobal::FormattaNumeroLocale(valore, "0.00");
}

QString Formatta(float valore)
{
    return mGlobal::FormattaNumeroLocale(valore, "0.00");
}

} // namespace

bool Abitazione(int uso)
{
    return uso == 0 || uso == 1;
}

std::optional<int> ApportiGlobaliStandard(int uso)
{
    // Uses 2 to 13: E.1 (3) to E.8.
    static constexpr int standard[] = {6, 6, 8, 8, 8, 10, 8, 10, 5, 4, 4, 6};
    if (uso < 2 || uso > 13)
        return std::nullopt;
    return standard[uso - 2];
}

PickerAbilitati PickerPerUso(int uso)
{
    PickerAbilitati p;
    if (uso < 0 || uso > 13)
        return p;
    p.Globali = Abitazione(uso) || uso == 3;
    p.Occupanti = p.Apparecchiature = !Abitazione(uso);
    return p;
}

Prospetto ProspettoGlobali(int uso)
{
    if (Abitazione(uso))
        return {QStringLiteral("11300-1_prospetto_9.txt"),
                kNorma + QStringLiteral("prospetto 9: Apporti termici dagli occupanti e dalle apparecchiature")};
    if (uso == 3)
        return {QStringLiteral("11300-1_Prospetto_10.txt"),
                kNorma + QStringLiteral("prospetto 10: Apporti termici dagli occupanti e dalle apparecchiature")};
    return {};
}

Prospetto ProspettoOccupanti()
{
    return {QStringLiteral("11300-1_Prospetto_11.txt"),
            kNorma + QStringLiteral("prospetto 11: Apporti termici degli occupanti (edifici non residenziali)")};
}

Prospetto ProspettoApparecchiature()
{
    return {QStringLiteral("11300-1_Prospetto_12.txt"),
            kNorma
                + QStringLiteral("prospetto 12: Apporti termici delle apparecchiature (edifici non residenziali)")};
}

double ApportiAbitazione(double af)
{
    if (af > 170.0)
        return 450.0;
    return 5.294 * af - 0.01557 * af * af;
}

QString ValoreDaProspetto(const QString& scelto)
{
    return Formatta(mGlobal::ValoreIniziale(mGlobalFunctions::ConvertiVirgolaInPunto(scelto)));
}

void NascondiRigheUtenza(CampiApporto& c)
{
    c.RigheUtenza = false;
}

void CambiaOrigine(CampiApporto& c)
{
    // The use list waits for an origin; once open it stays open.
    c.UsoAbilitato = true;
    if (c.Origine == OrigineStandard) {
        c.RigheUtenza = false;
        c.GlobaliAbilitato = false;
        c.PickerGlobaliAbilitato = false;
        c.PickerGlobaliVisibile = false;
    } else if (c.Origine == OrigineUtenza) {
        c.GlobaliAbilitato = true;
        c.RigaGlobaliAbilitata = true;
        c.PickerGlobaliVisibile = true;
        c.RigheUtenza = true;
    }
    ApplicaDestinazioneUso(c);
    CalcolaApportiInterni(c);
}

void ApplicaDestinazioneUso(CampiApporto& c)
{
    if (c.Origine == OrigineStandard) {
        // A standard value is shown, never typed.
        if (Abitazione(c.Uso)) {
            c.RigaGlobaliAbilitata = false;
            c.Globali.clear();
        } else if (const auto g = ApportiGlobaliStandard(c.Uso)) {
            c.RigaGlobaliAbilitata = true;
            c.Globali = Formatta(double(*g));
        } else {
            c.Globali.clear();
        }
        c.GlobaliAbilitato = false;
        c.PickerGlobaliAbilitato = false;
        return;
    }
    const PickerAbilitati p = PickerPerUso(c.Uso);
    c.PickerGlobaliAbilitato = p.Globali;
    c.PickerOccupantiAbilitato = p.Occupanti;
    c.PickerApparecchiatureAbilitato = p.Apparecchiature;
}

void CalcolaApportiInterni(CampiApporto& c)
{
    const float af = Singolo(c.Area);
    const int n = Unita(c.NumeroUnita);
    // Without the floor area there are no gains to show, not 0.
    if (!(af > 0.0f)) {
        c.ApportiInterni.clear();
        if (!c.Globali.isEmpty())
            c.Globali = Formatta(Singolo(c.Globali));
        return;
    }
    if (c.Origine == OrigineStandard && Abitazione(c.Uso)) {
        double phi = 0.0;
        if (af != 0.0f) {
            phi = mGlobal::ArrotondaBancario(ApportiAbitazione(double(af)) * n, 2);
            // The global gains per m² that the formula implies.
            c.Globali = Formatta(phi / (double(n) * double(af)));
        }
        c.ApportiInterni = Formatta(phi);
    } else if (c.Globali.trimmed().isEmpty()
               && (c.Origine == OrigineStandard
                   || (c.Occupanti.trimmed().isEmpty() && c.Apparecchiature.trimmed().isEmpty()))) {
        // No gains per m² given: nothing to multiply.
        c.ApportiInterni.clear();
    } else {
        const float g = Singolo(c.Globali);
        const float somma = c.Origine == OrigineStandard ? g : g + Singolo(c.Occupanti) + Singolo(c.Apparecchiature);
        const float phi = af * somma * static_cast<float>(n);
        c.ApportiInterni = Formatta(phi);
    }
    if (!c.Globali.isEmpty())
        c.Globali = Formatta(Singolo(c.Globali));
}

} // namespace mApportiInterni
