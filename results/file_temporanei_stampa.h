#pragma once
// The temporary picture files made for the custom print documents, one slot
// per kind of picture: 0 to 3 the gauges (global, cooling, heating, hot
// water), 4 the energy-class label, 5 the gauge legend, 6 to 10 the
// demand-index bars, 11 the stratigraphy. A print field inserts a slot's file
// again while it exists; deleting the files makes the next merge draw anew,
// and they are deleted at the latest with the object.

#include <QString>

#include <array>
#include <functional>

class FileTemporaneiStampa
{
public:
    static constexpr int NumeroSlot = 12;
    enum Slot : int {
        CruscottoGlobale = 0,
        CruscottoRaffrescamento = 1,
        CruscottoRiscaldamento = 2,
        CruscottoACS = 3,
        TargaEnergetica = 4,
        LegendaCruscotti = 5,
        PrimaBarraIndice = 6,
        Stratigrafia = 11,
    };

    FileTemporaneiStampa() = default;
    // The files go with their owner: nothing is left in the temporary folder.
    ~FileTemporaneiStampa();
    FileTemporaneiStampa(const FileTemporaneiStampa&) = delete;
    FileTemporaneiStampa& operator=(const FileTemporaneiStampa&) = delete;

    // The path recorded in a slot ("" when none, or out of range).
    QString Percorso(int slot) const;
    // True when the slot's file exists.
    bool Esiste(int slot) const;

    // A new picture for a slot: a new temporary file is made and handed to
    // `scrivi`. When it writes the file, the slot's previous file is deleted
    // and the slot records the new one; when it fails (or no temporary file
    // can be made) the new file is removed, the previous one is deleted too
    // (it no longer answers the request) and the slot is left empty. False on
    // failure and for a slot out of range.
    bool Sostituisci(int slot, const std::function<bool(const QString& percorso)>& scrivi);

    // Deletes every recorded file that exists and empties the slots.
    void EliminaFile();

private:
    std::array<QString, NumeroSlot> percorsi_;
};
