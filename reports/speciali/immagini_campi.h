#pragma once
// The picture fields of the custom prints: dashboards, their legend, the
// demand-index bars, the energy-class scale and the layer drawing of the
// printed component. The drawing belongs to the results pages and to the
// components code; here the inputs are chosen, the slot's file reused within
// one merge, and the picture inserted at the field's place and scale.

#include "reports/report_data.h"
#include "reports/speciali/campi_speciali.h"

#include <functional>

class ContestoApplicazione;
class FileTemporaneiStampa;

namespace brx::report {

class ImmaginiCampi
{
public:
    ImmaginiCampi(ContestoApplicazione& contesto, const CompilatoreReportData& valori, FileTemporaneiStampa& file);

    // The field's picture at the caret; false when the field is not a picture
    // field or nothing could be drawn (the field is then left as it is, or
    // emptied when the routine had taken it).
    bool Inserisci(TextControl& c, const ChiamataSpeciale& chiamata);

    // The layer drawing of a component built from layers, written as PNG to
    // the path; unset until the components code provides it (the field then
    // stays empty).
    std::function<bool(const XmlNode& struttura, const QString& percorso)> DisegnaStratigrafia;

    bool InserisciCruscotto(TextControl& c, const QString& codice);
    bool InserisciLegendaCruscotti(TextControl& c);
    bool InserisciImgFabbisogno(TextControl& c, const QString& codice);
    bool InserisciScalaEnergetica(TextControl& c);
    bool InserisciImgStratigrafia(TextControl& c, const XmlNode& struttura);

private:
    QString unita() const;
    // Takes the field: caret before it, editable, emptied; its former text.
    static QString prendiCampo(TextControl& c);
    bool inserisci(TextControl& c, int slot, int scala);

    ContestoApplicazione& contesto_;
    const CompilatoreReportData& valori_;
    FileTemporaneiStampa& file_;
};

// Everything the merge needs for values and special fields, bound to an
// engine: the value builder, the tick pictures, the special fields and the
// pictures. Every merge starts with fresh pictures, so edited certificate
// data never print a dashboard drawn for earlier values.
class CampiStampa : public InterfacciaReportData
{
public:
    CampiStampa(mStampePersonalizzate& stampe, FileTemporaneiStampa& file);
    ~CampiStampa() override;

    void CompilaReportData(const XmlNode& documento, const QString& nome) override;

    CompilatoreReportData& Valori() { return valori_; }
    mEccezioni& Eccezioni() { return eccezioni_; }
    ImmaginiCampi& Immagini() { return immagini_; }

private:
    mStampePersonalizzate& stampe_;
    FileTemporaneiStampa& file_;
    CompilatoreReportData valori_;
    ImmaginiSpunte spunte_;
    mEccezioni eccezioni_;
    ImmaginiCampi immagini_;
};

} // namespace brx::report
