#pragma once

#include "email_history_service.h"

#include "directory/directory_entries.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

using EvuContact = directory::RailwayUndertakingContact;

// What the recipient dialog gives back when the user presses send.
struct EmailSelectionResult {
    static inline const QString kEinzelkontakte = QStringLiteral("Einzelkontakte");
    static inline const QString kManuelleEmpfaenger = QStringLiteral("Manuelle Empfänger");

    // The selected distribution lists in selection order, then
    // "Einzelkontakte", then "Manuelle Empfänger"; no empty group.
    QList<directory::MailingList> recipientGroups;
    QStringList attachmentPaths;

    // Every address of every group in group order, trimmed, blanks and
    // exact repeats dropped (the first keeps its place).
    QStringList allRecipients() const;
    bool hasRecipients() const { return !allRecipients().isEmpty(); }
};

struct EmailAttachmentItem {
    QString path;
    QString fileName;
    std::optional<qint64> size;
    bool external = false;
    bool included = true;
};

// A file the user picked from disk.
struct GewaehlteAnhangDatei {
    QString path;
    QString name;
    qint64 size = 0;
};

// The modal dialog in which the user chooses the partners' distribution lists
// and contact persons, types addresses and ticks the attachments of an
// e-mail draft.
class EmailSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // None: cancelled. The picked files otherwise (empty paths count as not taken).
    using DateiWahl = std::function<QCoro::Task<std::optional<QList<GewaehlteAnhangDatei>>>(QWidget*)>;

    struct Optionen {
        std::optional<EvuContact> initialSelectedEvu;
        // Default: the signed-in user's history.
        std::optional<EmailHistoryService> history;
        // Default: the desktop's file dialog.
        DateiWahl dateiWahl;
    };

    EmailSelectionDialog(QWidget* parent, const QStringList& attachmentPaths, QList<EvuContact> offered,
                         Optionen optionen);
    ~EmailSelectionDialog() override;

    // Opens the dialog window-modally over the page; none when it was closed
    // without sending.
    static QCoro::Task<std::optional<EmailSelectionResult>> show(QWidget* page, QStringList attachmentPaths,
                                                                 QList<EvuContact> offered, Optionen optionen = {});
    static QCoro::Task<std::optional<QList<GewaehlteAnhangDatei>>> desktopDateiWahl(QWidget* parent);

    // --- the state, for the screen and for tests ---------------------------
    const std::optional<EvuContact>& selectedEvu() const { return m_selectedEvu; }
    const QList<directory::MailingList>& selectedLists() const { return m_lists; }
    const QList<directory::ContactPerson>& selectedPersons() const { return m_persons; }
    const QStringList& manualAddresses() const { return m_manual; }
    const QList<EmailAttachmentItem>& attachments() const { return m_attachments; }
    const QList<EvuContact>& history() const { return m_history; }
    QString searchText() const { return m_searchText; }

    int countRecipients() const;
    QList<EmailAttachmentItem> includedAttachments() const;
    QList<EvuContact> matchingPartners() const;
    QList<std::pair<directory::ContactPerson, EvuContact>> matchingDirectContacts() const;
    QList<directory::MailingList> filteredLists() const;
    QList<directory::ContactPerson> filteredPersons() const;
    static QString iconForAttachment(const QString& fileName);
    QString sendLabel() const;
    // The hint under the attachment tiles; empty when none is shown.
    QString attachmentHint() const;
    EmailSelectionResult selection() const;

    void selectEvu(const EvuContact& company);
    void back();
    void addManualEmail();
    void removeManual(const QString& address);
    void toggleList(const directory::MailingList& list);
    void togglePerson(const directory::ContactPerson& person);
    void toggleAttachment(int index);
    void removeAttachment(int index);
    QCoro::Task<void> pickExternalFiles();
    void submit();

    QLineEdit* searchField() const { return m_search; }
    QLineEdit* manualField() const { return m_manualField; }
    QPushButton* sendButton() const { return m_send; }
    QWidget* body() const { return m_body; }

private:
    void loadHistory();
    void rebuild();
    void buildSummary(QVBoxLayout* into);
    void buildAttachments(QVBoxLayout* into);
    void buildDetail(QVBoxLayout* into);
    void buildSearchResults(QVBoxLayout* into);
    void buildOverview(QVBoxLayout* into);
    QWidget* companyGrid(const QList<EvuContact>& companies);
    QWidget* personLine(const directory::ContactPerson& person, const QString& subline);

    QList<EvuContact> m_offered;
    std::optional<EvuContact> m_selectedEvu;
    QList<directory::MailingList> m_lists;
    QList<directory::ContactPerson> m_persons;
    QStringList m_manual;
    QList<EmailAttachmentItem> m_attachments;
    EmailHistoryService m_historyService;
    QList<EvuContact> m_history;
    bool m_historyLoading = true;
    QString m_searchText;
    DateiWahl m_dateiWahl;

    QLineEdit* m_search = nullptr;
    QLineEdit* m_manualField = nullptr;
    QPushButton* m_send = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    std::shared_ptr<bool> m_alive;
};

} // namespace veyl::legacy::wagon_list_pro
