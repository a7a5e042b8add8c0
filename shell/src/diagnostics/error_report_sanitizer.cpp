#include "diagnostics/error_report_sanitizer.h"

#include "diagnostics/veyl_caught_error.h"

#include <QRegularExpression>

#include <functional>

namespace veyl {

namespace {

// Compiled once; every pattern is used for each reported error.
struct Patterns {
    QRegularExpression email{QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}")};
    QRegularExpression url{QStringLiteral("\\b(?:https?|wss?|ftp|gs|content|blob)://[^\\s)]+")};
    QRegularExpression fileUri{QStringLiteral("file:///[^)\\n]*")};
    QRegularExpression windowsPath{QStringLiteral("\\b[A-Za-z]:[\\\\/][^)\\n\"<>|]*")};
    QRegularExpression unixPath{QStringLiteral("(?<![\\w.:/\\\\…])/(?:[^/\\n)]+/)+[^/\\n)]*")};
    QRegularExpression lastSegment{QStringLiteral("[\\\\/]")};
    // A file of the program's own sources, with line and column.
    QRegularExpression sourceFile{QStringLiteral("^[A-Za-z0-9_.-]+\\.(?:cpp|h)(?::\\d+)*$")};
    QRegularExpression trailingSpace{QStringLiteral("\\s+$")};
    QRegularExpression frameStart{QStringLiteral("^#\\d+\\s+")};
    QRegularExpression nativePrefix{QStringLiteral("^#\\d+\\s+abs\\s+[0-9a-f]+\\s+")};
    QRegularExpression lineColumn{QStringLiteral(":\\d+(?::\\d+)?\\)$")};
    QRegularExpression blanks{QStringLiteral("\\s+")};
    QRegularExpression buildIdLine{QStringLiteral("^build_id:\\s*'([0-9a-f]+)'")};
    QRegularExpression version{QString::fromLatin1(ErrorReportLimits::version)};
    QRegularExpression buildId{QString::fromLatin1(ErrorReportLimits::buildId)};
};

const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

QString replaceEach(const QString& text, const QRegularExpression& pattern,
                    const std::function<QString(const QString&)>& replacement)
{
    QString out;
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += replacement(m.captured());
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// A path becomes "…", keeping only a last segment that names one of the
// program's own source files (with its separator).
QString shortenPath(const QString& match, QChar separator)
{
    const Patterns& p = patterns();
    const QRegularExpressionMatch end = p.trailingSpace.match(match);
    const QString core = end.hasMatch() ? match.left(end.capturedStart()) : match;
    const QString tail = end.hasMatch() ? end.captured() : QString();
    const qsizetype cut = core.lastIndexOf(p.lastSegment);
    const QString segment = cut >= 0 ? core.mid(cut + 1) : QString();
    if (!segment.isEmpty() && p.sourceFile.match(segment).hasMatch())
        return QStringLiteral("…") + separator + segment + tail;
    return QStringLiteral("…") + tail;
}

// Own code: frames in veyl's namespaces that do not lie in the toolkit, the
// standard library or the test framework (which may carry veyl types as
// template arguments).
bool isOwnFrame(const QString& frame)
{
    const QString function = ErrorReportSanitizer::normalizedFrame(frame);
    if (!function.contains(u"veyl::"))
        return false;
    return !(function.startsWith(u'Q') || function.startsWith(u'q') || function.startsWith(u"std::") ||
             function.startsWith(u"testing::") || function.startsWith(u"__"));
}

QString categoryLabel(VeylErrorCategory category)
{
    switch (category) {
    case VeylErrorCategory::index: return QStringLiteral("IndexError");
    case VeylErrorCategory::range: return QStringLiteral("RangeError");
    case VeylErrorCategory::argument: return QStringLiteral("ArgumentError");
    case VeylErrorCategory::unimplemented: return QStringLiteral("UnimplementedError");
    case VeylErrorCategory::unsupported: return QStringLiteral("UnsupportedError");
    case VeylErrorCategory::state: return QStringLiteral("StateError");
    case VeylErrorCategory::concurrentModification: return QStringLiteral("ConcurrentModificationError");
    case VeylErrorCategory::type: return QStringLiteral("TypeError");
    case VeylErrorCategory::noSuchMethod: return QStringLiteral("NoSuchMethodError");
    case VeylErrorCategory::assertion: return QStringLiteral("AssertionError");
    case VeylErrorCategory::outOfMemory: return QStringLiteral("OutOfMemoryError");
    case VeylErrorCategory::stackOverflow: return QStringLiteral("StackOverflowError");
    case VeylErrorCategory::format: return QStringLiteral("FormatException");
    case VeylErrorCategory::timeout: return QStringLiteral("TimeoutException");
    case VeylErrorCategory::error: return QStringLiteral("Error");
    case VeylErrorCategory::exception: return QStringLiteral("Exception");
    case VeylErrorCategory::object: return QStringLiteral("Object");
    }
    return QStringLiteral("Object");
}

QString hex8(quint32 value) { return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')); }

} // namespace

QString ErrorReportSanitizer::line(const QString& text)
{
    const Patterns& p = patterns();
    QString out = text;
    out.replace(u'\t', u' ');
    qsizetype end = out.size();
    while (end > 0 && out.at(end - 1).isSpace())
        --end;
    out.truncate(end);
    out.replace(p.email, QStringLiteral("<email>"));
    out.replace(p.url, QStringLiteral("<url>"));
    out = replaceEach(out, p.fileUri, [](const QString& m) { return shortenPath(m, u'/'); });
    out = replaceEach(out, p.windowsPath, [](const QString& m) { return shortenPath(m, u'\\'); });
    out = replaceEach(out, p.unixPath, [](const QString& m) { return shortenPath(m, u'/'); });
    return out.left(ErrorReportLimits::stackLine);
}

QString ErrorReportSanitizer::stack(const QString& text)
{
    QStringList kept;
    qsizetype total = 0;
    for (const QString& raw : text.split(u'\n')) {
        if (raw.trimmed().isEmpty())
            continue;
        qsizetype lead = 0;
        while (lead < raw.size() && raw.at(lead).isSpace())
            ++lead;
        if (QStringView(raw).mid(lead).startsWith(u"pid:"))
            continue;
        const QString sanitised = line(raw);
        if (total + sanitised.size() + 1 > ErrorReportLimits::stackChars)
            break;
        total += sanitised.size() + 1;
        kept.append(sanitised);
        if (kept.size() == ErrorReportLimits::stackLines)
            break;
    }
    return kept.join(u'\n');
}

QStringList ErrorReportSanitizer::frames(const QString& stack)
{
    QStringList out;
    for (const QString& raw : stack.split(u'\n')) {
        qsizetype lead = 0;
        while (lead < raw.size() && raw.at(lead).isSpace())
            ++lead;
        if (patterns().frameStart.match(QStringView(raw).mid(lead)).hasMatch())
            out.append(raw.trimmed());
    }
    return out;
}

QString ErrorReportSanitizer::normalizedFrame(const QString& frame)
{
    const Patterns& p = patterns();
    QString out = frame.trimmed();
    out.remove(p.nativePrefix);
    out.remove(p.frameStart);
    out.replace(p.lineColumn, QStringLiteral(")"));
    out.replace(p.blanks, QStringLiteral(" "));
    return out;
}

QString ErrorReportSanitizer::topFrame(const QString& stack)
{
    const QStringList all = frames(stack);
    if (all.isEmpty())
        return {};
    QString chosen = all.first();
    for (const QString& frame : all) {
        if (isOwnFrame(frame)) {
            chosen = frame;
            break;
        }
    }
    return normalizedFrame(chosen).left(ErrorReportLimits::topFrame);
}

ErrorStackFormat ErrorReportSanitizer::formatOf(const QString& stack)
{
    return stack.contains(u" virt ") && stack.contains(u" abs ") ? ErrorStackFormat::native : ErrorStackFormat::symbolic;
}

std::optional<QString> ErrorReportSanitizer::buildIdOf(const QString& stack)
{
    for (const QString& raw : stack.split(u'\n')) {
        const QRegularExpressionMatch m = patterns().buildIdLine.match(raw.trimmed());
        if (!m.hasMatch())
            continue;
        const QString id = m.captured(1);
        if (patterns().buildId.match(id).hasMatch())
            return id;
        return std::nullopt;
    }
    return std::nullopt;
}

QString ErrorReportSanitizer::errorTypeOf(const VeylCaughtError& error, bool nativeStack)
{
    QString name = line(error.typeName).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Object");
    if (nativeStack)
        name = categoryLabel(error.category) + QStringLiteral(" [") + name + QStringLiteral("]");
    return name.left(ErrorReportLimits::errorType);
}

QString ErrorReportSanitizer::hashText(const QString& text)
{
    quint64 a = 0x11C9DC5;
    quint64 b = 0x1234567;
    constexpr quint64 mask = (quint64(1) << 31) - 1;
    for (QChar c : text) {
        const quint64 unit = c.unicode();
        a = (((a ^ unit) * 31) + 7) & mask;
        b = ((b * 131) + unit) & mask;
    }
    return hex8(quint32(a)) + hex8(quint32(b));
}

QString ErrorReportSanitizer::fingerprint(const std::optional<QString>& buildId, const QString& errorType,
                                          ErrorReportSource source, const QString& stack)
{
    QStringList parts{errorType, ErrorReportSources::name(source)};
    if (buildId)
        parts.append(QStringLiteral("build:") + *buildId);
    const QStringList all = frames(stack);
    for (qsizetype i = 0; i < all.size() && i < ErrorReportLimits::fingerprintFrames; ++i)
        parts.append(normalizedFrame(all.at(i)));
    return hashText(parts.join(u'|'));
}

ErrorReportDraft ErrorReportDrafting::fromError(qint64 build, const QString& version, const VeylCaughtError& error,
                                                const std::optional<QString>& library, SignInPlatform platform,
                                                ErrorReportSource source, const std::optional<QString>& stackTrace)
{
    ErrorReportDraft draft;
    draft.stack = ErrorReportSanitizer::stack(stackTrace.value_or(QString()));
    draft.stackFormat = ErrorReportSanitizer::formatOf(draft.stack);
    draft.buildId = ErrorReportSanitizer::buildIdOf(draft.stack);
    const bool native = draft.stackFormat == ErrorStackFormat::native;
    draft.errorType = ErrorReportSanitizer::errorTypeOf(error, native);
    const QString trimmedVersion = version.trimmed();
    draft.appVersion = patterns().version.match(trimmedVersion).hasMatch() ? trimmedVersion : QStringLiteral("0");
    if (library) {
        const QString name = ErrorReportSanitizer::line(*library).trimmed();
        if (!name.isEmpty())
            draft.library = name.left(ErrorReportLimits::library);
    }
    draft.topFrame = ErrorReportSanitizer::topFrame(draft.stack);
    draft.fingerprint = ErrorReportSanitizer::fingerprint(native ? draft.buildId : std::nullopt, draft.errorType, source,
                                                          draft.stack);
    draft.app = VeylAppId::nutzer;
    draft.appBuild = build < 0 ? 0 : build;
    draft.platform = platform;
    draft.source = source;
    return draft;
}

} // namespace veyl
