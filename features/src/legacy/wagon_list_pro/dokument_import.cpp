#include "dokument_import.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/xlsx_layout_reader.h"
#include "value/veyl_value.h"
#include "veyl_localizations.h"

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString textForm(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VeylDocumentReaderError& e) {
        return e.textForm();
    } catch (const VeylError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

// The failure that `failure` holds, kept alive with it.
LeserFehler festhalten(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VeylDocumentReaderError& e) {
        return LeserFehler(std::make_shared<std::exception_ptr>(failure), &e);
    }
}

template <typename T>
bool ist(const VeylDocumentReaderError& fehler)
{
    return dynamic_cast<const T*>(&fehler) != nullptr;
}

} // namespace

const QString DokumentImport::kXlsxMime =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// ---- ImportZeile ----

ImportZeile ImportZeile::aus(const reading::WagonTableRow& row)
{
    ImportZeile zeile;
    zeile.number = row.number ? row.digits : row.text;
    zeile.load = row.loadTonnes;
    zeile.rid = row.dangerousGoodsSummary();
    zeile.issues = QList<reading::WagonRowIssue>(row.issues.begin(), row.issues.end());
    zeile.loadMissing = !row.loadTonnes.has_value();
    return zeile;
}

VeylMap ImportZeile::alsPruefeintrag(const std::optional<QString>& hinweis) const
{
    VeylMap map;
    map.insert(QStringLiteral("number"), number);
    map.insert(QStringLiteral("load"), load.value_or(0.0));
    if (rid)
        map.insert(QStringLiteral("rid"), *rid);
    if (hinweis && !hinweis->isEmpty())
        map.insert(QStringLiteral("hinweis"), *hinweis);
    return map;
}

// ---- readers ----

bool XlsxLocalLayoutReader::nimmt(const QString& mimeType) const
{
    return mimeType == DokumentImport::kXlsxMime;
}

layout::DocumentLayout XlsxLocalLayoutReader::lies(const QByteArray& bytes) const
{
    return compat::XlsxLayoutReader::read(bytes);
}

LocalFirstDocumentReader::LocalFirstDocumentReader(std::vector<std::shared_ptr<const VeylLocalLayoutReader>> lokal,
                                                   std::shared_ptr<VeylDocumentReader> entfernt)
    : m_lokal(std::move(lokal)), m_entfernt(std::move(entfernt))
{
}

QCoro::Task<layout::DocumentLayout> LocalFirstDocumentReader::readLayout(QByteArray bytes, QString mimeType)
{
    for (const auto& leser : m_lokal) {
        if (!leser->nimmt(mimeType))
            continue;
        try {
            co_return leser->lies(bytes);
        } catch (const VeylDocumentReaderError&) {
            throw;
        } catch (...) {
            throw VeylDocumentUnsupported(QStringLiteral("Lokal nicht lesbar: ") + textForm(std::current_exception()));
        }
    }
    co_return co_await m_entfernt->readLayout(std::move(bytes), std::move(mimeType));
}

// ---- DokumentImport ----

DokumentImport::DokumentImport(reading::WagonTableMapper mapper) : m_mapper(std::move(mapper)) {}

std::shared_ptr<VeylDocumentReader> DokumentImport::entfernt() const
{
    if (VeylDocumentReader* registriert = compat::LegacyDi::find<VeylDocumentReader>())
        return std::shared_ptr<VeylDocumentReader>(registriert, [](VeylDocumentReader*) {});
    return std::make_shared<UnavailableDocumentReader>();
}

std::unique_ptr<LocalFirstDocumentReader> DokumentImport::leser() const
{
    return std::make_unique<LocalFirstDocumentReader>(
        std::vector<std::shared_ptr<const VeylLocalLayoutReader>>{std::make_shared<XlsxLocalLayoutReader>()},
        entfernt());
}

bool DokumentImport::istNichtVerfuegbar(const VeylDocumentReader* reader)
{
    if (const auto* lokal = dynamic_cast<const LocalFirstDocumentReader*>(reader))
        return istNichtVerfuegbar(lokal->entfernt());
    if (const auto* guard = dynamic_cast<const GuardedDocumentReader*>(reader))
        return istNichtVerfuegbar(&guard->inner());
    return UnavailableDocumentReader::isUnavailable(reader);
}

bool DokumentImport::dienstVerfuegbar() const
{
    return !istNichtVerfuegbar(entfernt().get());
}

QCoro::Task<DokumentLesung> DokumentImport::lies(QByteArray bytes, QString mimeType) const
{
    std::exception_ptr failure;
    try {
        const std::unique_ptr<LocalFirstDocumentReader> reader = leser();
        const layout::DocumentLayout layout = co_await reader->readLayout(std::move(bytes), std::move(mimeType));
        co_return DokumentLesung(DokumentGelesen{m_mapper.map(layout)});
    } catch (const VeylDocumentReaderError&) {
        failure = std::current_exception();
    }
    LeserFehler fehler = festhalten(failure);
    compat::compatLog(QStringLiteral("Dokumentleser Fehler: ") + fehler->textForm());
    if (ist<VeylDocumentReaderNotConfigured>(*fehler) || ist<VeylDocumentReaderNotEnabled>(*fehler))
        co_return DokumentLesung(DokumentRueckfallKi{std::move(fehler)});
    co_return DokumentLesung(DokumentFehler{std::move(fehler)});
}

std::optional<QString> DokumentImport::meldung(const VeylLocalizations& t, const VeylDocumentReaderError& fehler)
{
    // By the exact kind: a daily quota is its own message, not "unavailable".
    const QString art = fehler.typeName();
    if (art == QLatin1String("VeylDocumentReaderFailed"))
        return t.docReaderFailed();
    if (art == QLatin1String("VeylDocumentUnsupported"))
        return t.docReaderUnsupported();
    if (art == QLatin1String("VeylDocumentReaderUnavailable"))
        return t.docReaderUnavailable();
    if (art == QLatin1String("VeylDocumentReaderQuotaExceeded"))
        return t.docReaderDailyQuota();
    if (art == QLatin1String("VeylDocumentReaderTimeout"))
        return t.docReaderTimeout();
    if (art == QLatin1String("VeylDocumentReaderNotConfigured"))
        return t.docReaderNotConfigured();
    if (art == QLatin1String("VeylDocumentReaderNotAllowed") || art == QLatin1String("VeylDocumentReaderNotEnabled"))
        return t.docReaderNotEnabled();
    if (art == QLatin1String("VeylDocumentTooLarge"))
        return t.docReaderTooLarge();
    if (art == QLatin1String("VeylDocumentReaderNotOnThisDevice"))
        return t.docReaderNotOnThisDevice();
    return std::nullopt;
}

std::optional<QString> DokumentImport::formatNachEndung(const QString& dateiname)
{
    static const std::pair<const char*, const char*> kTabelle[] = {
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".pdf", "application/pdf"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".tif", "image/tiff"},
        {".tiff", "image/tiff"},
        {".webp", "image/webp"},
        {".gif", "image/gif"},
        {".bmp", "image/bmp"},
    };
    const QString name = dateiname.toLower();
    for (const auto& [endung, mime] : kTabelle)
        if (name.endsWith(QLatin1String(endung)))
            return QString::fromLatin1(mime);
    return std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
