#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "legacy/compat/compat_log.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"
#include "ai/veyl_ai_gateway.h"

#include "errors/failure_text.h"
#include "rail/wagon_number.h"
#include "reading/uic_number_scanner.h"

#include <QRegularExpression>

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

bool meldetFehler(const QString& answer)
{
    return answer.contains(QLatin1String("Error")) || answer.contains(QLatin1String("API_KEY"));
}

} // namespace

QCoro::Task<std::optional<QString>> VeylTextRecognizer::readFile(QString path)
{
    if (!m_engine) {
        if (!m_factory)
            co_return std::nullopt;
        m_engine = m_factory();
        if (!m_engine)
            co_return std::nullopt;
    }
    // The engine stays alive for this reading even when `stop` runs meanwhile.
    const std::shared_ptr<VeylTextRecognitionEngine> engine = m_engine;
    co_return co_await engine->textOf(std::move(path));
}

QCoro::Task<void> VeylTextRecognizer::stop()
{
    const std::shared_ptr<VeylTextRecognitionEngine> engine = std::exchange(m_engine, nullptr);
    if (engine)
        co_await engine->close();
}

QString UicNumberExtractor::cleanAiAnswer(const QString& answer)
{
    if (answer.isEmpty() || meldetFehler(answer))
        return answer;
    const QString number = reading::UicNumberScanner::read(answer);
    return number.isEmpty() ? answer : number;
}

QString WagonNumberRecognizer::ohneKiAntwort()
{
    return WagonAiService::fehlerText(VeylAiNotOnThisDevice(QString()));
}

namespace {

QCoro::Task<QString> frageKi(const WagennummerKiFrage& ki, compat::GewaehlteDatei photo)
{
    if (!ki)
        co_return WagonNumberRecognizer::ohneKiAntwort();
    co_return UicNumberExtractor::cleanAiAnswer(co_await ki(std::move(photo)));
}

} // namespace

QCoro::Task<WagonNumberRecognition> WagonNumberRecognizer::recognize(WagennummerKiFrage ki, bool forceAi,
                                                                     compat::GewaehlteDatei photo,
                                                                     VeylTextRecognizer& recognizer)
{
    if (forceAi) {
        compat::compatLog(QStringLiteral("KI-Modus erzwungen..."));
        QString answer = co_await frageKi(ki, std::move(photo));
        co_return WagonNumberRecognition{std::move(answer), WagonNumberRecognition::kKiErzwungen};
    }

    QString local;
    try {
        const std::optional<QString> text = co_await recognizer.readFile(photo.path);
        local = reading::UicNumberScanner::read(text.value_or(QString()));
    } catch (...) {
        compat::compatLog(QStringLiteral("Lokale Texterkennung fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        local.clear();
    }
    if (rail::UicCheckDigit::isValid(local))
        co_return WagonNumberRecognition{std::move(local), WagonNumberRecognition::kLokal};

    compat::compatLog(QStringLiteral("Lokale Texterkennung reicht nicht, KI wird gefragt..."));
    QString answer = co_await frageKi(ki, std::move(photo));
    const bool usable = !answer.isEmpty() && !meldetFehler(answer);
    if (usable || local.isEmpty())
        co_return WagonNumberRecognition{std::move(answer), WagonNumberRecognition::kKiFallback};
    co_return WagonNumberRecognition{std::move(local), WagonNumberRecognition::kLokalUnbestaetigt};
}

namespace {

const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("[A-Za-z0-9._%+\\-]+\\s*@\\s*[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}"));
    return pattern;
}

bool plausibel(const QString& address)
{
    if (address.isEmpty() || address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (local.isEmpty() || domain.isEmpty() || !domain.contains(QLatin1Char('.')))
        return false;
    return domain.section(QLatin1Char('.'), -1).size() >= 2;
}

// Recognition reads "m" as "rn" or "nm" and "o" as "0"; only the last label
// of the domain is repaired, so "corner.de" or "c0m-service.de" keep their name.
QString endungRepariert(const QString& address)
{
    const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || address.indexOf(QLatin1Char('@')) > dot)
        return address;
    const QStringView last = QStringView(address).mid(dot + 1);
    if (last == u"corn" || last == u"cnm" || last == u"c0m")
        return address.left(dot) + QStringLiteral(".com");
    return address;
}

} // namespace

QString EmailExtractor::extractFromText(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString cleaned = text;
    cleaned.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    static const QRegularExpression aroundAt(QStringLiteral("\\s*@\\s*"));
    cleaned.replace(aroundAt, QStringLiteral("@"));
    const QRegularExpressionMatch match = emailPattern().match(cleaned);
    if (!match.hasMatch())
        return {};
    QString address = match.captured(0).trimmed().toLower();
    address.remove(QLatin1Char(' '));
    address = endungRepariert(address);
    return plausibel(address) ? address : QString();
}

} // namespace veyl::legacy::wagon_list_pro
