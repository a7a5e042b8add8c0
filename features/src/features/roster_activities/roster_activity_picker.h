#pragma once

#include "features/roster_activities/roster_activity_choices.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace veyl {
class VeylCircularProgress;
class VeylIconButton;
class VeylIconView;
class VeylSearchField;
} // namespace veyl

namespace veyl::roster_activities {

// Stores a new tenant activity; completes when stored (what it answers does
// not matter), fails with VeylWriteDenied when the account may not.
using RosterActivityAdd = std::function<QCoro::Task<bool>(QString code)>;
// Arms the time limit of a creation: calls `expired` once the limit has run
// out, unless `context` is gone. Tests put a fake clock here.
using RosterActivityDeadline =
    std::function<void(std::chrono::milliseconds limit, QObject* context, std::function<void()> expired)>;

inline constexpr std::chrono::milliseconds kRosterActivityAddLimit = std::chrono::seconds(20);

// The activity picker: the choices grouped (while the search is blank) or
// ranked by the typed text, the shift's current code marked, and, where the
// caller may create tenant activities, the creation of a typed code with its
// time limit and the fallback to use the code for this one shift. Emits
// chosen() with a code; the host closes on it.
class RosterActivityPicker : public QWidget {
    Q_OBJECT
public:
    RosterActivityPicker(QList<RosterActivityChoice> choices, QString currentCode, RosterActivityAdd onAdd = {},
                         std::chrono::milliseconds addLimit = kRosterActivityAddLimit, QWidget* parent = nullptr);
    ~RosterActivityPicker() override;

    void setDeadline(RosterActivityDeadline deadline) { m_deadline = std::move(deadline); }
    // The host closed the picker: a creation still running is ignored.
    void markClosed() { m_closed = true; }

    const QList<RosterActivityChoice>& choices() const { return m_choices; }
    const QList<RosterActivityChoice>& hits() const { return m_hits; }
    bool isSaving() const { return m_saving; }
    std::optional<RosterActivitySaveProblem> problem() const { return m_problem; }

    VeylSearchField* searchField() const { return m_search; }
    VeylIconButton* closeButton() const { return m_close; }
    // The entry rows top to bottom, and the group headings shown.
    QList<QAbstractButton*> entries() const { return m_entries; }
    QStringList groupHeadings() const;
    QLabel* noMatchLabel() const { return m_noMatch; }
    QWidget* creationArea() const { return m_creation; }
    QPushButton* addButton() const { return m_add; }
    // The whole label of the add button (the button cuts it to one line).
    QLabel* addLabel() const { return m_addLabel; }
    QLabel* problemLabel() const { return m_problemText; }
    QPushButton* useOnceButton() const { return m_useOnce; }

    // The search text changed (typing, clearing): new hits, no problem.
    void search(const QString& text);
    // Enter in the search field.
    void confirm();
    // Creates the code of the typed text through onAdd.
    void create();

Q_SIGNALS:
    void chosen(const QString& code);
    void closeRequested();

private:
    QCoro::Task<void> runAdd(QString code, int generation);
    void fail(RosterActivitySaveProblem problem);
    void rebuildList();
    void refreshCreation();

    QList<RosterActivityChoice> m_choices;
    QString m_current;
    RosterActivityAdd m_onAdd;
    std::chrono::milliseconds m_addLimit;
    RosterActivityDeadline m_deadline;
    QString m_text;
    QList<RosterActivityChoice> m_hits;
    bool m_saving = false;
    std::optional<RosterActivitySaveProblem> m_problem;
    int m_generation = 0;
    bool m_closed = false;

    VeylIconButton* m_close;
    VeylSearchField* m_search;
    QScrollArea* m_scroll;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    QLabel* m_noMatch;
    QList<QAbstractButton*> m_entries;
    QList<QLabel*> m_headings;
    QWidget* m_creation;
    QPushButton* m_add;
    VeylIconView* m_addIcon;
    QLabel* m_addLabel;
    VeylCircularProgress* m_progress;
    QLabel* m_problemText;
    QPushButton* m_useOnce;
};

// Shows the picker for an employee of the given roles over the tenant's
// activity options: a bottom sheet of at most 90 % of the window's height on
// a compact window, else a dialog of at most 560 × 640. Completes with the
// chosen code, or nothing when closed without a choice.
QCoro::Task<std::optional<QString>> showRosterActivityPicker(QWidget* context, QString currentCode,
                                                             QSet<VeylRole> roles, QStringList tenantOptions,
                                                             RosterActivityAdd onAdd = {});

} // namespace veyl::roster_activities
