#include "admin/error_report.h"

#include "document/veyl_document.h"

#include "value/veyl_value.h"

#include <array>

namespace veyl {

namespace {

constexpr std::array<std::pair<SignInPlatform, const char*>, 7> kPlatforms{{
    {SignInPlatform::android, "android"},
    {SignInPlatform::ios, "ios"},
    {SignInPlatform::windows, "windows"},
    {SignInPlatform::macos, "macos"},
    {SignInPlatform::linuxOs, "linux"},
    {SignInPlatform::web, "web"},
    {SignInPlatform::unknown, "unknown"},
}};

// A text field that must hold something besides blanks; kept trimmed.
QString requiredText(const VeylDocument& document, const QString& key)
{
    const VeylValue& value = document.data().value(key);
    const QString text = value.isText() ? value.toText().trimmed() : QString();
    if (text.isEmpty())
        throw ErrorReportUnreadable(document.id(), key);
    return text;
}

std::optional<QString> textOrNone(const VeylValue& value)
{
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

} // namespace

QString SignInPlatforms::name(SignInPlatform platform)
{
    for (const auto& [value, name] : kPlatforms)
        if (value == platform)
            return QString::fromLatin1(name);
    return QStringLiteral("unknown");
}

SignInPlatform SignInPlatforms::parse(const QString& text)
{
    for (const auto& [value, name] : kPlatforms)
        if (text == QLatin1String(name))
            return value;
    return SignInPlatform::unknown;
}

QString ErrorReportSources::name(ErrorReportSource source)
{
    return source == ErrorReportSource::framework ? QStringLiteral("framework") : QStringLiteral("uncaught");
}

std::optional<ErrorReportSource> ErrorReportSources::tryParse(const QString& text)
{
    if (text == u"framework")
        return ErrorReportSource::framework;
    if (text == u"uncaught")
        return ErrorReportSource::uncaught;
    return std::nullopt;
}

QString ErrorStackFormats::name(ErrorStackFormat format)
{
    return format == ErrorStackFormat::native ? QStringLiteral("native") : QStringLiteral("symbolic");
}

std::optional<ErrorStackFormat> ErrorStackFormats::tryParse(const QString& text)
{
    if (text == u"symbolic")
        return ErrorStackFormat::symbolic;
    if (text == u"native")
        return ErrorStackFormat::native;
    return std::nullopt;
}

ErrorReportUnreadable::ErrorReportUnreadable(QString id, QString key)
    : VeylError(QStringLiteral("ErrorReportUnreadable(%1: %2)").arg(id, key)), m_id(std::move(id)), m_key(std::move(key))
{
}

ErrorReportsDenied::ErrorReportsDenied() : VeylError(QStringLiteral("ErrorReportsDenied: nur der Besitzer")) {}

VeylMap ErrorReportCodec::encode(const ErrorReportDraft& draft)
{
    VeylMap map;
    map.insert(QStringLiteral("app"), VeylAppIds::code(draft.app));
    map.insert(QStringLiteral("appVersion"), draft.appVersion);
    map.insert(QStringLiteral("appBuild"), draft.appBuild);
    map.insert(QStringLiteral("platform"), SignInPlatforms::name(draft.platform));
    map.insert(QStringLiteral("source"), ErrorReportSources::name(draft.source));
    map.insert(QStringLiteral("errorType"), draft.errorType);
    if (draft.library)
        map.insert(QStringLiteral("library"), *draft.library);
    map.insert(QStringLiteral("topFrame"), draft.topFrame);
    map.insert(QStringLiteral("stack"), draft.stack);
    map.insert(QStringLiteral("stackFormat"), ErrorStackFormats::name(draft.stackFormat));
    if (draft.buildId)
        map.insert(QStringLiteral("buildId"), *draft.buildId);
    map.insert(QStringLiteral("fingerprint"), draft.fingerprint);
    map.insert(QStringLiteral("createdAt"), VeylServerTime{});
    return map;
}

ErrorReport ErrorReportCodec::decode(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    ErrorReport report;
    report.fingerprint = requiredText(document, QStringLiteral("fingerprint"));
    report.tenantId = requiredText(document, QStringLiteral("tenantId"));
    report.app = VeylAppIds::tryParse(data.value(u"app"));
    report.appVersion = textOrNone(data.value(u"appVersion")).value_or(QString());
    const VeylValue& build = data.value(u"appBuild");
    report.appBuild = build.isInt() ? build.toInt() : 0;
    report.platform = SignInPlatforms::parse(textOrNone(data.value(u"platform")).value_or(QString()));
    report.source = ErrorReportSources::tryParse(textOrNone(data.value(u"source")).value_or(QString()));
    report.errorType = requiredText(document, QStringLiteral("errorType"));
    report.library = textOrNone(data.value(u"library"));
    report.topFrame = textOrNone(data.value(u"topFrame")).value_or(QString());
    report.stack = textOrNone(data.value(u"stack")).value_or(QString());
    report.stackFormat = ErrorStackFormats::tryParse(textOrNone(data.value(u"stackFormat")).value_or(QString()))
                             .value_or(ErrorStackFormat::symbolic);
    report.buildId = textOrNone(data.value(u"buildId"));
    report.createdAt = data.value(u"createdAt").toTimestamp();
    return report;
}

} // namespace veyl
