/*
 * Turns the outcome of a load into an Italian clause for the user: the error code picks the
 * wording, and the description, position or size fill it in where the case uses them.
 */
#include "xml/esito_caricamento.h"

QString CausaCaricamento(const EsitoCaricamentoXml& esito)
{
    using Errore = EsitoCaricamentoXml::Errore;
    switch (esito.errore) {
    case Errore::Nessuno: return QString();
    case Errore::FileMancante: return QStringLiteral("il file non esiste");
    case Errore::PermessoNegato: return QStringLiteral("non si dispone dei permessi per leggerlo");
    // Passed on unchanged, so the description must already read as a full cause.
    case Errore::NonFileRegolare: return esito.descrizione;
    case Errore::NonXml:
        // Without a known line the column is dropped too.
        if (esito.riga > 0)
            return QStringLiteral("non è un documento XML valido: %1 alla riga %2, colonna %3")
                .arg(esito.descrizione)
                .arg(esito.riga)
                .arg(esito.colonna);
        return QStringLiteral("non è un documento XML valido: %1").arg(esito.descrizione);
    case Errore::Doctype:
        return QStringLiteral("contiene una dichiarazione DOCTYPE (riga %1), che per sicurezza non viene elaborata")
            .arg(esito.riga);
    case Errore::TroppoGrande:
        // One decimal with an Italian comma: 1572864 bytes read "1,5"; the limit, 2^30 shifted by
        // 20, reads 1024.
        return QStringLiteral("è troppo grande (%1 MB): leggerlo richiederebbe più di %2 MB di memoria")
            .arg(QString::number(double(esito.byte) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u','))
            .arg(MemoriaMassimaDocumentoXml >> 20);
    case Errore::MemoriaInsufficiente: return QStringLiteral("la memoria disponibile non basta per leggerlo");
    // Leaves the switch for the general read-error text below.
    case Errore::Illeggibile: break;
    }
    return QStringLiteral("errore di lettura del disco o del file system");
}
