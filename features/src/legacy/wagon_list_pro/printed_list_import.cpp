#include "printed_list_import.h"

#include "printed_list_review_dialog.h"
#include "pro_scan.h"
#include "sperr_fortschritt.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_row_issue_labels.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "legacy/compat/compat_log.h"
#include "value/veyl_value.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "ai/veyl_ai_gateway.h"

#include <QFile>
#include <QFileInfo>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kOrange(0xef, 0x6c, 0x00);

void snack(QWidget* context, const QString& text, std::optional<QColor> hintergrund = std::nullopt,
           std::chrono::milliseconds dauer = std::chrono::seconds(4), bool ersetzen = false)
{
    if (!context)
        return;
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context)) {
        if (ersetzen)
            host->dismiss();
        host->show(VeylSnackBarMessage{text, {}, {}, dauer, hintergrund});
    }
}

QByteArray fotoBytes(const QString& pfad)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly))
        throw VeylError(QStringLiteral("Foto nicht lesbar: ") + pfad);
    return file.readAll();
}

} // namespace

PrintedListImportService::PrintedListImportService(WagonAiService& ki, DokumentImport dokumente, Pruefen pruefen)
    : m_ki(ki), m_dokumente(std::move(dokumente)), m_pruefen(std::move(pruefen))
{
    if (!m_pruefen) {
        m_pruefen = [](QPointer<QWidget> context, QList<VeylMap> rows) {
            return PrintedListReviewDialog::zeigen(std::move(context), std::move(rows));
        };
    }
}

bool PrintedListImportService::meldeFallsNichtVerfuegbar(QWidget* context) const
{
    if (m_dokumente.dienstVerfuegbar() || m_ki.verfuegbar())
        return false;
    snack(context, veylTexts().docReaderNotOnThisDevice(), std::nullopt, std::chrono::seconds(5), true);
    return true;
}

QList<VeylMap> PrintedListImportService::pruefzeilen(const reading::WagonTableResult& tabelle)
{
    QList<VeylMap> zeilen;
    for (const reading::WagonTableRow& row : tabelle.rows) {
        const ImportZeile zeile = ImportZeile::aus(row);
        std::optional<QString> hinweis;
        if (!zeile.issues.isEmpty())
            hinweis = VeylWagonRowIssueLabels::labelForWagonRowIssues(zeile.issues);
        zeilen << zeile.alsPruefeintrag(hinweis);
    }
    return zeilen;
}

std::optional<QString> PrintedListImportService::kiMeldung(const VeylAiError* fehler)
{
    if (!fehler)
        return QStringLiteral("Keine Wagennummern erkannt.");
    // Tenant switch and device are answered with the reader's message
    // before this; every other class has the service's own text.
    if (dynamic_cast<const VeylAiDisabledForTenant*>(fehler) || dynamic_cast<const VeylAiNotOnThisDevice*>(fehler))
        return std::nullopt;
    if (dynamic_cast<const VeylAiNotAllowed*>(fehler) || dynamic_cast<const VeylAiUnavailable*>(fehler) ||
        dynamic_cast<const VeylAiFailed*>(fehler) || dynamic_cast<const VeylAiEmptyAnswer*>(fehler) ||
        dynamic_cast<const VeylAiRejected*>(fehler) || dynamic_cast<const VeylAiQuotaExceeded*>(fehler))
        return WagonAiService::fehlerMeldung(*fehler);
    return std::nullopt;
}

QCoro::Task<std::pair<std::optional<QList<VeylMap>>, std::optional<QString>>>
PrintedListImportService::mitKi(QPointer<QWidget> context, FotoDatei foto, LeserFehler fehler)
{
    using Antwort = std::pair<std::optional<QList<VeylMap>>, std::optional<QString>>;
    const std::optional<QString> vorgabe = fehler ? DokumentImport::meldung(veylTexts(), *fehler) : std::nullopt;
    if (!m_ki.verfuegbar())
        co_return Antwort{std::nullopt, vorgabe};
    snack(context, veylTexts().docReaderAiFallback(), std::nullopt, std::chrono::seconds(4), true);

    const QString antwort = co_await m_ki.analyzePrintedWagonListPhoto(std::move(foto));
    const VeylAiError* kiFehler = m_ki.lastError();
    if (dynamic_cast<const VeylAiDisabledForTenant*>(kiFehler) || dynamic_cast<const VeylAiNotOnThisDevice*>(kiFehler))
        co_return Antwort{std::nullopt, vorgabe};

    if (!antwort.contains(QStringLiteral("Error")) && antwort != QStringLiteral("[]")) {
        const VeylValue liste = VeylJson::parse(antwort);
        if (!liste.isList())
            throw VeylError(QStringLiteral("Die Antwort der KI ist keine Liste."));
        QList<VeylMap> zeilen;
        for (const VeylValue& element : liste.toList()) {
            if (!element.isMap())
                throw VeylError(QStringLiteral("Ein Eintrag der KI-Antwort ist kein Objekt."));
            zeilen << element.toMap();
        }
        co_return Antwort{std::move(zeilen), std::nullopt};
    }
    co_return Antwort{std::nullopt, kiMeldung(kiFehler)};
}

QCoro::Task<std::optional<QList<VeylMap>>> PrintedListImportService::startCameraImportFlow(QPointer<QWidget> context)
{
    const VeylLocalizations& t = veylTexts();
    if (meldeFallsNichtVerfuegbar(context))
        co_return std::nullopt;

    const std::optional<ScanErgebnis> scan = co_await ProScan::oeffnen(context, ScanType::printedWagonList, {}, false);
    if (!scan || !scan->image)
        co_return std::nullopt;
    if (!context)
        co_return std::nullopt;
    const compat::GewaehlteDatei foto = *scan->image;

    SperrFortschritt fortschritt(context, t.docReaderReading(), QStringLiteral("leseFortschritt"));

    std::optional<QList<VeylMap>> zeilen;
    std::optional<QString> meldung;
    bool abgebrochen = false;
    try {
        const QByteArray bytes = fotoBytes(foto.path);
        std::optional<QString> mime;
        if (!foto.contentType.isEmpty())
            mime = foto.contentType;
        else
            mime = DokumentImport::formatNachEndung(QFileInfo(foto.path).fileName());
        if (!mime) {
            // An ending no reader knows is refused, never sent on under a
            // guessed picture type.
            compat::compatLog(QStringLiteral("Gedruckte Liste: Bildformat nicht unterstützt: ") + foto.path);
            meldung = t.docReaderUnsupported();
        } else {
            const DokumentLesung lesung = co_await m_dokumente.lies(bytes, *mime);
            if (!context) {
                abgebrochen = true;
            } else if (const auto* gelesen = std::get_if<DokumentGelesen>(&lesung)) {
                zeilen = pruefzeilen(gelesen->ergebnis);
                if (zeilen->isEmpty())
                    meldung = t.docReaderNothingFound();
            } else if (const auto* rueckfall = std::get_if<DokumentRueckfallKi>(&lesung)) {
                FotoDatei kiFoto{foto.path, bytes, *mime};
                LeserFehler leserFehler = rueckfall->fehler;
                auto kiFrage = mitKi(context, std::move(kiFoto), std::move(leserFehler));
                std::pair<std::optional<QList<VeylMap>>, std::optional<QString>> kiAntwort =
                    co_await std::move(kiFrage);
                zeilen = std::move(kiAntwort.first);
                meldung = std::move(kiAntwort.second);
                abgebrochen = !context;
            } else {
                const LeserFehler& fehler = std::get<DokumentFehler>(lesung).fehler;
                meldung = fehler ? DokumentImport::meldung(t, *fehler) : std::nullopt;
            }
        }
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("Dokumentleser Fehler: ") + veylFailureText(e));
        zeilen.reset();
        if (context)
            meldung = t.docReaderFailed();
    }
    fortschritt.schliessen();
    if (abgebrochen || !context)
        co_return std::nullopt;

    if (zeilen && !zeilen->isEmpty()) {
        auto pruefung = m_pruefen(context, *zeilen);
        std::optional<QList<VeylMap>> bestaetigt = co_await std::move(pruefung);
        co_return bestaetigt;
    }

    snack(context, meldung.value_or(t.docReaderNothingFound()), kOrange, std::chrono::seconds(4), true);
    co_return std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
