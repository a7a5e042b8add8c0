#pragma once

#include "home/start_cards/readers/home_readers.h"
#include "time/date_time.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace veyl::start_cards {

// Where the cards take "now" from; tests pass a fixed time.
using StartCardClock = std::function<DateTime()>;

// Makes the readers available to the cards built below the host (replacing
// earlier ones). The home page provides those of its services.
void provideStartCardReaders(QWidget* host, readers::HomeReaders readers);
// The readers provided at or above the widget; outside a home page an empty
// bundle, with which every card shows nothing, as when nobody is signed in.
readers::HomeReaders startCardReadersOf(const QWidget* widget);

// One line of a card's body: a label in a narrow muted column and its value.
struct Zeile {
    QString label;
    QString value;
    bool emphasised = false;

    bool operator==(const Zeile&) const = default;
};

// The common frame of the start cards: icon, title and chevron in a header
// line, then the lines. The whole surface is one button: a click (or Enter /
// Space) selects the card's destination through the nearest shell scope, and
// does nothing outside one.
class StartKarte : public QFrame {
    Q_OBJECT
public:
    StartKarte(QString iconName, QString title, QString destinationId, QWidget* parent = nullptr);
    ~StartKarte() override;

    const QString& iconName() const;
    QString title() const;
    const QString& destinationId() const;
    const QList<Zeile>& lines() const;

    void setTitle(const QString& title);
    void setLines(const QList<Zeile>& lines);

    // What a tap does.
    void activate();

Q_SIGNALS:
    // After a tap, also outside a shell scope.
    void activated(const QString& destinationId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The part the five cards share: the card is shown while it has something to
// say and takes no space otherwise (also while loading, after a failure and
// when nobody is signed in).
class StartCardView : public QWidget {
    Q_OBJECT
public:
    // Whether the card shows anything.
    bool hasContent() const;
    // The shown frame; null while the card shows nothing.
    StartKarte* card() const;

Q_SIGNALS:
    // The card appeared, disappeared or changed its lines.
    void contentChanged();

protected:
    StartCardView(QString iconName, QString title, QString destinationId, QWidget* parent);
    void showLines(const QList<Zeile>& lines, const QString& title = {});
    void showNothing();

private:
    QString m_icon;
    QString m_title;
    QString m_destination;
    StartKarte* m_card = nullptr;
};

// Today's duty and the next duty within the coming three weeks ("roster").
// Loads once, when built.
class MeinDienstKarte : public StartCardView {
    Q_OBJECT
public:
    MeinDienstKarte(readers::HomeReaders sources, StartCardClock clock, QWidget* parent = nullptr);
    bool isLoaded() const { return m_loaded; }

private:
    void start(readers::HomeReaders sources, const StartCardClock& clock);
    void loaded(const readers::RosterDays& days);

    QDate m_today;
    bool m_loaded = false;
};

// The month's duty days and planned hours ("roster"). Loads once, when built.
class MeinMonatKarte : public StartCardView {
    Q_OBJECT
public:
    MeinMonatKarte(readers::HomeReaders sources, StartCardClock clock, QWidget* parent = nullptr);
    bool isLoaded() const { return m_loaded; }

private:
    void start(readers::HomeReaders sources, const StartCardClock& clock);
    void loaded(const readers::RosterDays& days);

    DateTime m_now;
    bool m_loaded = false;
};

// The three chats with the newest messages ("chat"), live.
class ChatKarte : public StartCardView {
    Q_OBJECT
public:
    ChatKarte(readers::HomeReaders sources, StartCardClock clock, QWidget* parent = nullptr);
    ~ChatKarte() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The user's three newest saved wagon lists ("wagonListPro"), live.
class WagenlistenKarte : public StartCardView {
    Q_OBJECT
public:
    explicit WagenlistenKarte(readers::HomeReaders sources, QWidget* parent = nullptr);
    ~WagenlistenKarte() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The company car the user currently drives ("myVehicle"), live.
class MeinFahrzeugKarte : public StartCardView {
    Q_OBJECT
public:
    explicit MeinFahrzeugKarte(readers::HomeReaders sources, QWidget* parent = nullptr);
    ~MeinFahrzeugKarte() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The builders the application specification lists as its start cards, in
// the field application's order. Each builds its card over the readers
// provided above the parent (startCardReadersOf) and the system clock.
QWidget* meinDienstStartKarte(QWidget* parent);
QWidget* meinMonatStartKarte(QWidget* parent);
QWidget* chatStartKarte(QWidget* parent);
QWidget* wagenlistenStartKarte(QWidget* parent);
QWidget* meinFahrzeugStartKarte(QWidget* parent);

} // namespace veyl::start_cards
