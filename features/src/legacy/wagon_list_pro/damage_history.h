#pragma once

#include "pro_daten.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace veyl {
class VeylIconButton;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// The reading side of the damage history: the tenant's two switches and the
// history of one wagon, through the storage facade it was made with.
class DamageHistoryService {
public:
    explicit DamageHistoryService(ProDaten daten = ProDaten());

    // Both switches off when the tenant profile cannot be read.
    [[nodiscard]] QCoro::Task<DamageHistorySettings> getSettings() const;
    // Only the digits of the number count; they must equal the recorded ones
    // (the 11 digits without the check digit). Fails when a history could
    // not be read.
    [[nodiscard]] QCoro::Task<QList<DamageHistoryEntry>> getHistoryForWagon(QString wagonNumber) const;

private:
    ProDaten m_daten;
};

// The damages of one wagon in the last 365 days, newest first, with a call
// button for colleagues of the own tenant who left their phone number. The
// history is read once, when the dialog is made.
class DamageHistoryDialog : public QDialog {
    Q_OBJECT
public:
    enum class State { loading, empty, failed, listed };

    static QString title() { return QStringLiteral("Schadhistorie"); }
    static QString emptyText() { return QStringLiteral("Keine Schäden in den letzten 12 Monaten."); }
    static QString failedText() { return QStringLiteral("Schadhistorie konnte nicht geladen werden."); }
    static QString callNotPossible() { return QStringLiteral("Anruf nicht möglich: "); }

    // tenantId: the signed-in user's (empty signed out); what the dialog
    // shows does not depend on it.
    DamageHistoryDialog(QString tenantId, QString wagonNumber, DamageHistoryService service,
                        QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QString& tenantId() const { return m_tenantId; }
    const QString& wagonNumber() const { return m_wagonNumber; }
    // The text shown instead of a list (empty while loading or listing).
    QString messageText() const;
    // The rows shown, top to bottom.
    const QList<QWidget*>& tiles() const { return m_tiles; }
    VeylIconButton* closeButton() const { return m_close; }

    // Starts a call to the number: a "tel" link without blanks, opened by
    // the platform; when it cannot, a snack bar names the number as given.
    void call(const QString& phone);
    // The "tel" link of a phone number: every blank removed.
    static QUrl phoneLink(const QString& phone);

private:
    static QCoro::Task<void> load(QPointer<DamageHistoryDialog> self, DamageHistoryService service,
                                  QString wagonNumber);
    void showEntries(const QList<DamageHistoryEntry>& entries);
    void showMessage(State state, const QString& text);
    QWidget* tile(const DamageHistoryEntry& entry);

    QString m_tenantId;
    QString m_wagonNumber;
    State m_state = State::loading;
    QList<QWidget*> m_tiles;
    VeylIconButton* m_close;
    QStackedWidget* m_body;
    QLabel* m_message;
    QVBoxLayout* m_list;
};

// Shows the damage history of the wagon and completes when it is closed.
// Every opening reads the history anew (a fresh facade unless one is given).
QCoro::Task<void> showDamageHistoryDialog(QPointer<QWidget> context, QString tenantId, QString wagonNumber,
                                          DamageHistoryService service = DamageHistoryService());

} // namespace veyl::legacy::wagon_list_pro
