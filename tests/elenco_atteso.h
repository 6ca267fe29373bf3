#pragma once
// A list the code makes (the sections written, the tabs of the ribbon...)
// compared with the one a test keeps by hand, because the list is a contract
// (a file's layout, what users see): a correct addition to the code fails the
// test, so the failure names each entry to add to the test's list and where,
// not two bare lists.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// `dove`: the test keeping the list and its file ("Progetto.CostruzioneNellOrdineDelleSezioni
// (tests/document/test_progetto.cpp)").
inline ::testing::AssertionResult StessoElenco(const QStringList& delCodice, const QStringList& delTest,
                                               const std::string& dove)
{
    if (delCodice == delTest)
        return ::testing::AssertionSuccess();
    auto risultato = ::testing::AssertionFailure();
    const auto voce = [](const QString& s) -> std::string { return "\"" + s.toStdString() + "\""; };
    bool nuove = false;
    for (qsizetype i = 0; i < delCodice.size(); ++i) {
        if (delTest.contains(delCodice[i]))
            continue;
        risultato << "\n  " << voce(delCodice[i]) << " è nel codice ma non nella lista: aggiungila alla lista di "
                  << dove
                  << (i == 0 ? std::string(" in testa") : ", dopo " + voce(delCodice[i - 1]));
        nuove = true;
    }
    bool tolte = false;
    for (const QString& s : delTest) {
        if (delCodice.contains(s))
            continue;
        risultato << "\n  " << voce(s) << " è nella lista di " << dove
                  << " ma il codice non la dà più: toglila se è voluto";
        tolte = true;
    }
    if (!nuove && !tolte) {
        risultato << "\n  stesse voci in un altro ordine (o ripetute): ordina la lista di " << dove
                  << " come le dà il codice:";
        for (const QString& s : delCodice)
            risultato << " " << voce(s);
    }
    return risultato;
}
