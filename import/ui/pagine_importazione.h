#pragma once
// The import's stages on the pages with widgets: the climate page is filled
// control by control and applied (its own cascade and Apply2), and the pages
// show the imported project afterwards.

#include "import/importazione_velatrix.h"

#include <functional>

class QWidget;

class PagineImportazioneVelatrix : public InterfacciaImportazioneVelatrix
{
public:
    // The open page by its form name (mPagine::General, app/nomi_pagine.h); null
    // when the window has none (the page states are then used alone).
    explicit PagineImportazioneVelatrix(std::function<QWidget*(const QString&)> pagina)
        : pagina_(std::move(pagina))
    {
    }

    bool ApplicaClima(Progetto& progetto, const SitoImportato& sito) override;
    void PagineAggiornate(Progetto& progetto) override;
    void ArchiviAggiornati(bool materiali, bool strutture) override;
    // The user's materials archive changed: marked for saving, and the
    // materials editor, when open, lists it again.
    void MaterialiAggiornati(Progetto& progetto) override;

    // Marks the user's archives for the main window's archive save.
    std::function<void(bool materiali, bool strutture)> SegnaArchivi;

private:
    void RicaricaMateriali();

    std::function<QWidget*(const QString&)> pagina_;
};
