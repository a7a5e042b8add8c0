#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylAiError;
class VeylAiGateway;
class VeylMap;
struct VeylAiImage;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// A picked or photographed file: its path, its bytes when the picker gave
// them, and its MIME type when known.
struct FotoDatei {
    QString path;
    std::optional<QByteArray> bytes;
    QString mimeType;
};

// The wagon-list feature's questions to the AI service: inscriptions and
// numbers from photos, wagons from load lists and printed lists, the expert
// chat and the definitions of a rulebook. Each question looks up the gateway
// registered in the legacy locator when it is asked; a gateway that cannot
// answer on this device is never asked (so no consent notice appears where
// nothing would be sent). The text operations complete with the prepared
// answer or with "Error: " and a German message; inside, failures travel
// as VeylAiError and become that text only at the end of each operation.
class WagonAiService {
public:
    // Waits between the attempts of the definitions extraction; tests give
    // one that returns at once.
    using Pause = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

    WagonAiService();
    explicit WagonAiService(Pause pause);
    ~WagonAiService();
    WagonAiService(const WagonAiService&) = delete;
    WagonAiService& operator=(const WagonAiService&) = delete;

    // The failure of the last question, none after a success.
    const VeylAiError* lastError() const { return m_lastError; }

    QCoro::Task<QString> analyzeRevisionGrid(FotoDatei foto);
    QCoro::Task<QString> analyzeMaxLoad(FotoDatei foto);
    QCoro::Task<QString> analyzeBrakeSwitch(FotoDatei foto);
    QCoro::Task<QString> analyzeWagonLength(FotoDatei foto);
    QCoro::Task<QString> analyzeLoadLimit(FotoDatei foto);
    QCoro::Task<QString> analyzeDangerousGoodsPlacard(FotoDatei foto);
    QCoro::Task<QString> analyzeBrakeBlock(FotoDatei foto);
    QCoro::Task<QString> extractWagonNumber(FotoDatei foto);
    QCoro::Task<QString> analyzeLoadListImageOrPdf(QByteArray bytes, QString mimeType);
    QCoro::Task<QString> analyzeExcel(QByteArray bytes);
    QCoro::Task<QString> analyzePrintedWagonListPhoto(FotoDatei foto);
    QCoro::Task<QString> askExpertChat(QStringList kontext, QString frage);
    // Fails with VeylError "KI konnte die Definitionen nicht extrahieren: …"
    // after three failed attempts, or with the not-on-this-device failure.
    QCoro::Task<QList<VeylMap>> extractDefinitionsFromPdf(QByteArray pdf);

    // Typed forms of the two load-list questions for the import: the cleaned
    // answer, or a VeylAiError (also recorded as lastError).
    QCoro::Task<QString> ladelisteAusMappe(QByteArray bytes);
    QCoro::Task<QString> ladelisteAusDokument(QByteArray bytes, QString mimeType);

    // A gateway is registered and can answer on this device.
    bool verfuegbar() const;
    // Tells the user once that there is no AI on this device (5 s snack
    // bar); yes when it did, and then the caller skips its question.
    bool meldeFallsNichtVerfuegbar(QWidget* context) const;

    // The answer cut to its outermost JSON list, else its outermost object.
    static QString cleanJsonString(const QString& answer);
    // "Error: " and the message for a failure.
    static QString fehlerText(const VeylAiError& error);
    // The message alone.
    static QString fehlerMeldung(const VeylAiError& error);

    // The fixed prompts, as sent.
    static QString promptRevisionGrid();
    static QString promptMaxLoad();
    static QString promptBrakeSwitch();
    static QString promptWagonLength();
    static QString promptLoadLimit();
    static QString promptDangerousGoodsPlacard();
    static QString promptBrakeBlock();
    static QString promptWagonNumber();
    static QString promptLoadListImageOrPdf();
    static QString promptExcelPrefix();
    static QString promptPrintedWagonList();
    static QString promptDefinitions();
    static QString expertChatPrompt(const QStringList& kontext, const QString& frage);
    // At most 401 non-blank rows of the workbook's first sheet as
    // semicolon-separated lines; fails when the bytes are no workbook.
    static QString mappeAlsCsv(const QByteArray& bytes);

private:
    QCoro::Task<QString> frage(QString prompt, QList<VeylAiImage> bilder, QString feature);
    QCoro::Task<QString> excelFrage(QString prompt);
    QCoro::Task<QString> fotoFrage(FotoDatei foto, QString prompt, QString feature, QString logPrefix);
    // Records the failure (wrapping anything else as "client" failure) and
    // gives its text.
    QString fehler(std::exception_ptr failure);
    // Keeps the failure as lastError; a failure that is no VeylAiError is
    // kept as VeylAiFailed with the code "client".
    void merke(std::exception_ptr failure);

    Pause m_pause;
    std::exception_ptr m_lastFailure;
    const VeylAiError* m_lastError = nullptr;  // the object m_lastFailure holds
};

} // namespace veyl::legacy::wagon_list_pro
