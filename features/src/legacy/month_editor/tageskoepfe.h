#pragma once

#include "legacy/compat/app_user.h"

#include "day_document/day_status.h"

#include <QAbstractButton>
#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace veyl {
class VeylIconButton;
}

namespace veyl::legacy::month_editor {

// The title of the calendar bar: while the calendar is shown the focused
// month ("März 2025"), otherwise the selected day ("Mi., 05.03.2025"; the
// focused day when none is selected), in German.
QString kalenderLeistenTitel(bool kalenderOffen, const QDate& fokus, const std::optional<QDate>& ausgewaehlt);

// The bar above the calendar: previous day, the title that shows or hides
// the calendar, next day. The arrows are disabled while the page loads.
class KalenderLeiste : public QWidget {
    Q_OBJECT
public:
    explicit KalenderLeiste(QWidget* parent = nullptr);

    void setZustand(bool kalenderOffen, const QDate& fokus, const std::optional<QDate>& ausgewaehlt, bool laedt);
    QString titel() const;
    VeylIconButton* zurueckKnopf() const { return m_zurueck; }
    VeylIconButton* weiterKnopf() const { return m_weiter; }
    QAbstractButton* titelKnopf() const { return m_titel; }

signals:
    // -1 or +1.
    void tagSchritt(int schritt);
    void kalenderUmschalten();

private:
    VeylIconButton* m_zurueck;
    VeylIconButton* m_weiter;
    QAbstractButton* m_titel;
    QLabel* m_titelText;
    QLabel* m_pfeil;
};

// What the status banner shows: the status label in capitals, its colour
// (the primary colour for the working and the cancelled day), the band's
// tint at 0.15 and whether the "BESTÄTIGT" badge shows.
struct StatusBannerInhalt {
    QString label;
    QColor farbe;
    QColor toenung;
    bool bestaetigt = false;
};
StatusBannerInhalt statusBannerInhalt(day_document::DayStatus status, bool bestaetigt, const QColor& primary);

// The band at the top of the day form with the day's status.
class TagesstatusBanner : public QWidget {
    Q_OBJECT
public:
    explicit TagesstatusBanner(QWidget* parent = nullptr);
    void setTag(day_document::DayStatus status, bool bestaetigt);
    StatusBannerInhalt inhalt() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    day_document::DayStatus m_status = day_document::DayStatus::none;
    bool m_bestaetigt = false;
};

// The first letter of the display name, "?" when it is missing or empty.
QString avatarBuchstabe(const std::optional<QString>& name);

// A tappable chip: icon and text in its colour on a light tint of it.
class InfoChip : public QAbstractButton {
    Q_OBJECT
public:
    InfoChip(QColor farbe, QString symbol, QString text, std::function<void()> aktion, QWidget* parent = nullptr);
    QColor farbe() const { return m_farbe; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_farbe;
    QString m_symbol;
};

// The employee header at the top of the day form: avatar, name and an
// expand mark; expanded, a larger avatar, the name and chips for mail,
// phone (when there is a number) and, for administrators and accounting,
// the employee's statistics. The expanded flag belongs to the page.
class MitarbeiterKopf : public QWidget {
    Q_OBJECT
public:
    // `statistik` opens the statistics for the employee's id; empty when the
    // signed-in account may not see them.
    MitarbeiterKopf(compat::AppUser mitarbeiter, bool ausgeklappt, std::function<void()> umschalten,
                    std::function<void(QString)> statistik, QWidget* parent = nullptr);

    QAbstractButton* zeile() const { return m_zeile; }
    QWidget* details() const { return m_details; }
    QList<InfoChip*> chips() const;
    QString nameText() const;

private:
    QAbstractButton* m_zeile;
    QWidget* m_details;
    QString m_name;
};

} // namespace veyl::legacy::month_editor
