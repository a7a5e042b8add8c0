#pragma once

#include "legacy/shift_reports/shift_handover.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace veyl {
class VeylCircularProgress;
}

namespace veyl::legacy::shift_reports {

// The handover of a shift: the three texts, the documents named, the
// colleague, a draft kept in the report and the preview that is sent only
// after it was looked at. Every failure shows one message and keeps what was
// typed and chosen. All checks and store access are the service's.
class ShiftHandoverPage : public QWidget {
    Q_OBJECT
public:
    // Saves the draft (with the report the editor holds) and gives the saved report.
    using SaveDraft = std::function<QCoro::Task<ShiftReport>(HandoverDraft)>;
    // Shows the preview with the recipient's name; yes to send.
    using Review = std::function<QCoro::Task<bool>(QWidget* from, QString recipient, QString preview)>;

    ShiftHandoverPage(ShiftReport report, SaveDraft saveDraft, std::shared_ptr<ShiftHandoverService> service,
                      Review review = {}, QWidget* parent = nullptr);
    ~ShiftHandoverPage() override;

    enum class Zustand { laden, fehler, bereit };
    Zustand zustand() const;
    bool isBusy() const { return m_busy; }
    bool isSent() const { return m_sent; }
    const ShiftReport& report() const { return m_report; }
    // The form as a draft: the three texts trimmed and the chosen keys.
    HandoverDraft draft() const;

    [[nodiscard]] QCoro::Task<void> load();
    [[nodiscard]] QCoro::Task<void> save();
    [[nodiscard]] QCoro::Task<void> review();

    // The widgets, for tests and the screen.
    QPlainTextEdit* eventsField() const { return m_events; }
    QPlainTextEdit* damagesField() const { return m_damages; }
    QPlainTextEdit* tasksField() const { return m_tasks; }
    QList<QCheckBox*> documentBoxes() const { return m_boxes; }
    QComboBox* recipientChoice() const { return m_recipient; }
    QLabel* noRecipientsNote() const { return m_noRecipients; }
    QLabel* unavailableNote() const { return m_unavailable; }
    QLabel* signedNote() const { return m_signed; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* reviewButton() const { return m_review; }
    QPushButton* retryButton() const { return m_retry; }
    QLabel* sentNote() const { return m_sentNote; }

signals:
    // Shown to the user (snack bar).
    void gemeldet(const QString& text);

private:
    void aufbauen();
    void fillForm(const HandoverSources& sources, const QList<staff::Colleague>& colleagues);
    void refresh();
    void notice(const QString& text);
    QCoro::Task<bool> showReview(QString recipient, QString preview);

    std::shared_ptr<ShiftHandoverService> m_service;
    ShiftReport m_report;
    SaveDraft m_saveDraft;
    Review m_reviewFn;
    QStringList m_selected;
    std::optional<HandoverSources> m_sources;
    QList<staff::Colleague> m_colleagues;
    bool m_busy = false;
    bool m_loadFailed = false;
    bool m_sent = false;

    QStackedWidget* m_stack = nullptr;
    QLabel* m_failedText = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_form = nullptr;
    QPlainTextEdit* m_events = nullptr;
    QPlainTextEdit* m_damages = nullptr;
    QPlainTextEdit* m_tasks = nullptr;
    QVBoxLayout* m_documentsBox = nullptr;
    QLabel* m_noDocuments = nullptr;
    QList<QCheckBox*> m_boxes;
    QLabel* m_unavailable = nullptr;
    QComboBox* m_recipient = nullptr;
    QLabel* m_noRecipients = nullptr;
    QLabel* m_signed = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_review = nullptr;
    VeylCircularProgress* m_progress = nullptr;
    QLabel* m_sentNote = nullptr;
};

// The preview before sending: the recipient, the text (selectable), cancel
// and send. Leaving it any other way answers no.
class ShiftHandoverReviewPage : public QWidget {
    Q_OBJECT
public:
    ShiftHandoverReviewPage(const QString& recipient, const QString& preview, std::function<void(bool)> answer,
                            QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* sendButton() const { return m_send; }

private:
    void answerWith(bool yes);

    std::function<void(bool)> m_answer;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_send = nullptr;
};

} // namespace veyl::legacy::shift_reports
