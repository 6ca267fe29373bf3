/*
 * Converts the plant pages' values to the text stored in the XML and back. On writing, an optional
 * number becomes its text, and a missing value becomes empty text. On reading, small look-ups over
 * the Sezioni readers add their faults to the caller's EsitoLettura and let the read go on.
 * LetturaBlocco builds on them: a shown block reads straight into that result, while a hidden one
 * reads into a throwaway result and takes a value only when it succeeds. What is taken that way is
 * noted in the thread's innermost Nota, if one is alive.
 */
#include "document/sezioni/impianto_comuni.h"

#include "app/mesi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <cmath>

namespace SezioniImpianto {

QString TestoCampo(const CampoNumero& campo)
{
    // NaN and infinity are written as an empty box, just like no value. The test for a value comes
    // first because the dereference needs one.
    if (!campo || !std::isfinite(*campo))
        return {};
    return mGlobal::TestoNumero(*campo);
}

QString TestoCampo(const CampoSingolo& campo)
{
    if (!campo || !std::isfinite(*campo))
        return {};
    return mGlobal::TestoNumero(*campo);
}

QString TestoCampoFormato(const CampoNumero& campo, const char* formato)
{
    if (!campo || !std::isfinite(*campo))
        return {};
    return mGlobal::FormattaNumero(*campo, QString::fromLatin1(formato));
}

QString TestoNumericoInFile(const QString& testo)
{
    // Blank text goes back unchanged, spaces included, before any parsing is tried.
    if (testo.trimmed().isEmpty())
        return testo;
    if (const CampoNumero v = CampiNumerici::DaTestoUtente(testo))
        return mGlobal::TestoNumero(*v);
    return mGlobalFunctions::ConvertiVirgolaInPunto(testo);
}

void ScriviMesi(const XmlNode& elemento, const std::array<QString, 12>& valori)
{
    // Months count from 1 and the array from 0: month 1 takes valori[0], month 12 takes
    // valori[11].
    for (int m = 1; m <= 12; ++m)
        elemento.AddAttribute(mGlobal::SiglaMese(m), valori[static_cast<std::size_t>(m - 1)]);
}

XmlNode Sotto(const XmlNode& nodo, const char* tag)
{
    return nodo.SearchForTag(XmlNode(), QString::fromLatin1(tag));
}

XmlNode Richiesto(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    XmlNode e = Sotto(nodo, tag);
    // The fault is recorded, but the empty node is still returned, so the caller goes on with it.
    if (!e)
        esito.Segnala(QStringLiteral("manca \"%1\"").arg(QString::fromLatin1(tag)));
    return e;
}

CampoNumero CampoDaFile(const QString& testo, EsitoLettura& esito, const char* tag)
{
    // An empty element is an empty box: it must come back empty, not as 0.
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    return Sezioni::LeggiDoppio(testo, esito, QString::fromLatin1(tag));
}

float Singolo(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    return Sezioni::LeggiSingolo(nodo, t, esito, t);
}

CampoSingolo SingoloFacoltativo(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    // Only an element that is present and blank gives no value here; a missing one goes on to
    // Singolo.
    const XmlNode e = nodo.GetChildWithTag(T(tag));
    if (e && e.GetContent().trimmed().isEmpty())
        return std::nullopt;
    return Singolo(nodo, tag, esito);
}

double Doppio(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    return Sezioni::LeggiDoppio(nodo, t, esito, t);
}

float SingoloOVuoto(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    // Passes the child's text, not the node as Singolo does. This selects another Sezioni
    // overload, so the two helpers are not interchangeable for an empty child.
    return Sezioni::LeggiSingolo(nodo.GetChildContent(t), esito, t);
}

double DoppioOVuoto(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    return Sezioni::LeggiDoppio(nodo.GetChildContent(t), esito, t);
}

int Intero(const XmlNode& nodo, const char* tag, int predefinito, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    return Sezioni::LeggiIntero16(nodo.GetChildContent(t), predefinito, esito, t);
}

void BooleanoA(const XmlNode& nodo, const char* tag, bool& valore, EsitoLettura& esito)
{
    const QString t = QString::fromLatin1(tag);
    Sezioni::LeggiBooleanoA(nodo.GetChildContent(t), valore, esito, t);
}

int Scelta(const XmlNode& nodo, const char* tag, int numeroVoci, EsitoLettura& esito)
{
    return Sezioni::IndiceSotto(nodo, QString::fromLatin1(tag), numeroVoci, esito);
}

int SceltaFacoltativa(const XmlNode& nodo, const char* tag, int numeroVoci, EsitoLettura& esito)
{
    const XmlNode e = Sotto(nodo, tag);
    // Tested first so that an absent choice gives -1 quietly; one that is present is still checked
    // and reported.
    if (!e)
        return -1;
    return Sezioni::LeggiIndiceScelta(e, numeroVoci, esito, QString::fromLatin1(tag));
}

int Scelta(const XmlNode& nodo, const char* tag, const QStringList& lista, EsitoLettura& esito)
{
    return Sezioni::IndiceSotto(nodo, QString::fromLatin1(tag), lista, esito);
}

int SceltaFacoltativa(const XmlNode& nodo, const char* tag, const QStringList& lista, EsitoLettura& esito)
{
    const XmlNode e = Sotto(nodo, tag);
    if (!e)
        return -1;
    return Sezioni::LeggiIndiceScelta(e, lista, esito, QString::fromLatin1(tag));
}

QString Mese(const XmlNode& elemento, int mese)
{
    return elemento.GetAttrValue(mGlobal::SiglaMese(mese));
}

bool LeggiElencoSecondaForma(const XmlNode& sezione, const char* tagRecord, const std::function<void()>& azzera,
                             const std::function<void(int)>& assicura,
                             const std::function<void(const XmlNode&, int)>& riempi, EsitoLettura& esito)
{
    // Runs before any check, so the list is reset even when the function returns false and no
    // record of an earlier read survives.
    azzera();
    if (!sezione)
        return false;
    const XmlNode primo = Sotto(sezione, tagRecord);
    // The first record alone decides: if it has no children, later ones are not looked at, even
    // when they are filled.
    if (!primo || primo.GetNumChildren() == 0)
        return false;
    Sezioni::LeggiElencoSecondaForma(sezione, QString::fromLatin1(tagRecord), assicura, riempi, esito);
    return true;
}

namespace {

// Top of a per-thread stack of Nota objects linked through m_precedente; null when none is alive.
thread_local LetturaBlocco::Nota* notaAttiva = nullptr;

} // namespace

// Saves the active one, then takes its place. With one Nota alive and a second created inside it,
// the notes go to the second until it ends, then to the first again.
LetturaBlocco::Nota::Nota() : m_precedente(notaAttiva)
{
    notaAttiva = this;
}

// Puts back the pointer saved at construction, so instances must end in reverse order of creation
// and on the thread that made them; otherwise notaAttiva could be left pointing at a destroyed
// object.
LetturaBlocco::Nota::~Nota()
{
    notaAttiva = m_precedente;
}

void LetturaBlocco::Nota::Annota(const XmlNode& elemento, Tipo tipo, const QStringList& voci)
{
    if (notaAttiva && elemento)
        notaAttiva->m_valori.append({elemento, tipo, voci});
}

void LetturaBlocco::NonUnNumero(EsitoLettura& esito, const XmlNode& nodo, const char* tag)
{
    const QString testo = nodo ? nodo.GetChildContent(T(tag)) : QString();
    // Only text that is neither blank nor a readable number is named; a value refused for another
    // reason is left out without a message.
    if (testo.trimmed().isEmpty() || Sezioni::NumeroLeggibile(testo))
        return;
    // Told without stopping the read: the page does not show it, so no
    // figure of the calculation waits on it; the save writes the page's.
    esito.Avvisa(QStringLiteral("per \"%1\" il valore \"%2\", che la pagina non mostra, non è un numero e non "
                                 "è stato letto")
                     .arg(Sezioni::NomeLeggibile(T(tag)), testo.left(40)));
}

XmlNode LetturaBlocco::Blocco(const XmlNode& nodo, const char* tag) const
{
    return visibile_ ? Richiesto(nodo, tag, esito_) : Sotto(nodo, tag);
}

void LetturaBlocco::Numero(const XmlNode& nodo, const char* tag, float& valore) const
{
    if (visibile_) {
        valore = SingoloOVuoto(nodo, tag, esito_);
        return;
    }
    // A separate result catches the faults of the hidden read, so that they do not mark esito_ as
    // failed.
    EsitoLettura prova{QString()};
    if (nodo && nodo.HasChildWithTag(T(tag))) {
        // The read runs first and the condition then asks prova, so on failure valore keeps what
        // it held. An empty element counts as a success and sets 0.
        if (const float letto = SingoloOVuoto(nodo, tag, prova); prova.Riuscita()) {
            valore = letto;
            Nota::Annota(nodo.GetChildWithTag(T(tag)), Nota::Tipo::Numero);
        } else {
            NonUnNumero(esito_, nodo, tag);
        }
    }
}

void LetturaBlocco::Campo(const XmlNode& nodo, const char* tag, CampoNumero& valore) const
{
    if (visibile_) {
        valore = CampoDaFile(nodo.GetChildContent(T(tag)), esito_, tag);
        return;
    }
    EsitoLettura prova{QString()};
    if (nodo && nodo.HasChildWithTag(T(tag))) {
        // An empty element succeeds here too, but it clears the box to no value where Numero would
        // store 0.
        if (const CampoNumero letto = CampoDaFile(nodo.GetChildContent(T(tag)), prova, tag); prova.Riuscita()) {
            valore = letto;
            Nota::Annota(nodo.GetChildWithTag(T(tag)), Nota::Tipo::Numero);
        } else {
            NonUnNumero(esito_, nodo, tag);
        }
    }
}

void LetturaBlocco::Indice(const XmlNode& nodo, const char* tag, int voci, int& valore, bool facoltativo) const
{
    if (visibile_) {
        // The facoltativo flag matters only in this branch: the hidden one looks for the element
        // first and is silent when it is missing.
        valore = facoltativo ? SceltaFacoltativa(nodo, tag, voci, esito_) : Scelta(nodo, tag, voci, esito_);
        return;
    }
    EsitoLettura prova{QString()};
    // A choice is searched for in the whole subtree, whereas Numero and Campo look at direct
    // children. An unusable code is dropped without a message and valore stays as it was.
    if (Sotto(nodo, tag))
        if (const int letto = Scelta(nodo, tag, voci, prova); prova.Riuscita()) {
            valore = letto;
            Nota::Annota(Sotto(nodo, tag), Nota::Tipo::Scelta);
        }
}

void LetturaBlocco::Indice(const XmlNode& nodo, const char* tag, const QStringList& lista, int& valore) const
{
    if (visibile_) {
        valore = Scelta(nodo, tag, lista, esito_);
        return;
    }
    EsitoLettura prova{QString()};
    if (Sotto(nodo, tag))
        if (const int letto = Scelta(nodo, tag, lista, prova); prova.Riuscita()) {
            valore = letto;
            Nota::Annota(Sotto(nodo, tag), Nota::Tipo::Scelta, lista);
        }
}

} // namespace SezioniImpianto
