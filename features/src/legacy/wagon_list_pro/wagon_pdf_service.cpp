#include "wagon_pdf_service.h"

#include "wagenlisten_export.h"

#include "legacy/compat/compat_log.h"

#include "errors/failure_text.h"

namespace veyl::legacy::wagon_list_pro {

WagonPdfService::WagonPdfService(std::shared_ptr<WagenlistenExport> exportDienst)
    : m_export(exportDienst ? std::move(exportDienst) : std::make_shared<WagenlistenExport>())
{
}

WagenlistenExportDaten WagonPdfService::daten(const QString& bemerkungen, const QString& zielKuerzel,
                                              const QString& ziel, const QString& bremsstellung,
                                              const QString& datum, const QString& ersteller, bool gefahrgut,
                                              const QMap<QString, VeylMap>& stammdaten, const QString& abgangKuerzel,
                                              const QString& abgangBetriebsstelle, const QList<VeylMap>& wagen,
                                              const QString& zugfuehrer, const QString& zugnummer)
{
    WagenlistenExportDaten d;
    d.wagen = wagen;
    d.zugnummer = zugnummer;
    d.datum = datum;
    d.zugfuehrer = zugfuehrer;
    d.ersteller = ersteller;
    d.bremsstellung = bremsstellung;
    d.gefahrgut = gefahrgut;
    d.bemerkung = bemerkungen;
    d.von = abgangBetriebsstelle;
    d.nach = ziel;
    d.kurzVon = abgangKuerzel;
    d.kurzNach = zielKuerzel;
    d.wagenCache = stammdaten;
    return d;
}

QCoro::Task<std::optional<QString>>
WagonPdfService::generatePdf(QString bemerkungen, QString zielKuerzel, QString ziel, QString bremsstellung,
                             QPointer<QWidget> context, QString datum, QString ersteller, bool gefahrgut,
                             QMap<QString, VeylMap> stammdaten, QString abgangKuerzel, QString abgangBetriebsstelle,
                             QList<VeylMap> wagen, QString zugfuehrer, QString zugnummer) const
{
    // The export lives as long as this call, also when the service goes.
    const std::shared_ptr<WagenlistenExport> exportDienst = m_export;
    try {
        const WagenlistenExportDaten eingabe =
            daten(bemerkungen, zielKuerzel, ziel, bremsstellung, datum, ersteller, gefahrgut, stammdaten,
                  abgangKuerzel, abgangBetriebsstelle, wagen, zugfuehrer, zugnummer);
        NationalePdfOptionen optionen;
        optionen.querformat = true;
        optionen.bemerkung = bemerkungen;
        optionen.texte = &WagenlistenExport::deutsch();
        const ExportPapier papier = co_await exportDienst->nationalesPapier(eingabe, false, optionen);
        if (context)
            exportDienst->meldeLuecken(context, papier.zug);
        co_return exportDienst->alsDatei(papier);
    } catch (...) {
        compat::compatLog(QStringLiteral("Fehler PDF: ") + veylFailureText(std::current_exception()));
    }
    co_return std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
