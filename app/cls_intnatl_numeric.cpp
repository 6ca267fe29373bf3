/*
 * Decides how a numeric text box reacts to keys and focus, and reads its text as a number.
 * FiltraTasto judges a key against the text, and ApplicaTasto carries that decision out on a copy
 * of the box's state, so nothing is remembered from one key to the next. The only state is the
 * symbols fixed at construction and the options from Init; until Init is called, the sign and both
 * separators are refused.
 */
#include "app/cls_intnatl_numeric.h"

#include "app/numeri.h"

#include <algorithm>

ClsIntnatlNumeric::ClsIntnatlNumeric() : simboli_(SimboliLocale::Correnti()) {}

ClsIntnatlNumeric::ClsIntnatlNumeric(const SimboliNumerici& simboli) : simboli_(simboli) {}

void ClsIntnatlNumeric::Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab,
                             bool AutoSelect)
{
    allowNegative_ = UseNeg;
    allowDecimal_ = UseDec;
    allow1000_ = Use1000;
    allowEnterTab_ = UseEntTab;
    autoSelect_ = AutoSelect;
}

EsitoTasto ClsIntnatlNumeric::FiltraTasto(QStringView testo, QChar tasto) const
{
    const QChar ultimo = testo.isEmpty() ? QChar() : testo.back();
    EsitoTasto esito;
    auto passa = [&](QChar c) {
        esito.azione = EsitoTasto::Azione::Inserisci;
        esito.carattere = c;
        return esito;
    };
    auto sostituisci = [&](QString nuovo) {
        esito.azione = EsitoTasto::Azione::Sostituisci;
        esito.testo = std::move(nuovo);
        return esito;
    };

    // Done before the other tests, so where the thousands separator is itself "." the key still
    // gives the decimal one.
    if (tasto == u'.')
        tasto = simboli_.decimale;
    if (tasto >= u'0' && tasto <= u'9')
        return passa(tasto);
    if (tasto == simboli_.negativo) {
        if (!allowNegative_)
            return esito;
        // Makes the sign replace the entry, so it cannot land in the middle of a number: "12"
        // followed by "-" leaves just "-".
        if (!testo.isEmpty())
            esito.selezionaTutto = true;
        return passa(tasto);
    }
    if (tasto == simboli_.decimale) {
        if (!allowDecimal_)
            return esito;
        if (testo.isEmpty())
            return sostituisci(QString(u'0') + simboli_.decimale);
        if (testo.size() == 1 && testo[0] == simboli_.negativo)
            return sostituisci(QString(simboli_.negativo) + u'0' + simboli_.decimale);
        if (testo.contains(simboli_.decimale) || ultimo == simboli_.migliaia)
            return esito;
        return passa(tasto);
    }
    if (tasto == simboli_.migliaia) {
        // The size of the groups is not checked: with "," as thousands separator, "12" accepts it
        // and becomes "12,".
        if (allow1000_ && !testo.isEmpty() && ultimo != simboli_.negativo
            && ultimo != simboli_.decimale && ultimo != simboli_.migliaia
            && !testo.contains(simboli_.decimale))
            return passa(tasto);
        return esito;
    }
    // Passes on an empty box as well, where ApplicaTasto finds nothing to remove.
    if (tasto == QChar(8))
        return passa(tasto);
    return esito;
}

StatoCasella ClsIntnatlNumeric::ApplicaTasto(const StatoCasella& stato, QChar tasto) const
{
    const EsitoTasto esito = FiltraTasto(stato.testo, tasto);
    StatoCasella r = stato;
    const int lunghezza = int(r.testo.size());
    // The selection comes from the caller and may exceed the text. With 3 characters, a start of 2
    // and a length of 5 become 2 and 1, so the edits below stay within bounds.
    int inizio = std::clamp(r.inizioSelezione, 0, lunghezza);
    int selezione = std::clamp(r.lunghezzaSelezione, 0, lunghezza - inizio);
    switch (esito.azione) {
    case EsitoTasto::Azione::Scarta:
        return stato;
    case EsitoTasto::Azione::Sostituisci:
        r.testo = esito.testo;
        r.inizioSelezione = int(r.testo.size());
        r.lunghezzaSelezione = 0;
        return r;
    case EsitoTasto::Azione::Inserisci:
        break;
    }
    if (esito.selezionaTutto) {
        inizio = 0;
        selezione = lunghezza;
    }
    // Backspace removes the selection or, without one, the character before the caret; at position
    // 0 it changes nothing.
    if (esito.carattere == QChar(8)) {
        if (selezione > 0) {
            r.testo.remove(inizio, selezione);
        } else if (inizio > 0) {
            r.testo.remove(inizio - 1, 1);
            --inizio;
        }
    } else {
        // With nothing selected this is a plain insertion: "15" with the caret at 1 and key "2"
        // gives "125", caret at 2.
        r.testo.replace(inizio, selezione, esito.carattere);
        ++inizio;
    }
    r.inizioSelezione = inizio;
    r.lunghezzaSelezione = 0;
    return r;
}

bool ClsIntnatlNumeric::InvioComeTab(int codiceTasto) const
{
    return allowEnterTab_ && codiceTasto == 13;
}

StatoCasella ClsIntnatlNumeric::AlFuoco(const StatoCasella& stato) const
{
    if (!autoSelect_)
        return stato;
    StatoCasella r = stato;
    r.inizioSelezione = 0;
    r.lunghezzaSelezione = int(r.testo.size());
    return r;
}

double ClsIntnatlNumeric::RealNumber(QStringView testo) const
{
    if (testo.isEmpty())
        return 0.0;
    QString t = testo.toString();
    // Must come before the decimal separator becomes ".": with "." for thousands, "1.234,5" goes
    // to "1234,5" and then "1234.5". The other order would remove the decimal point too.
    t.remove(simboli_.migliaia);
    t.replace(simboli_.decimale, u'.');
    return mGlobal::ValoreIniziale(t);
}
