#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/roster_admin/verwaltung_anzeige.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "tokens/veyl_tokens.h"
#include "value/veyl_value.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace veyl::legacy::roster_admin {

// One entry of the month editor's employee selector: avatar, name and the
// live status of one day of the employee's roster. Follows the day while it
// is shown; a new employee or date moves the subscription.
class UserListItem : public QWidget {
    Q_OBJECT
public:
    UserListItem(DienstplanVerwaltungDaten daten, compat::AppUser user, bool selected, DateTime datum,
                 std::function<void()> onTap, QWidget* parent = nullptr);
    ~UserListItem() override;

    // New inputs; subscribes anew only when the id or the calendar day differ.
    void setInputs(compat::AppUser user, bool selected, DateTime datum);

    const compat::AppUser& user() const { return m_user; }
    bool isSelected() const { return m_selected; }
    ListenStatus status() const;
    // The dot colour; invalid when no dot is drawn.
    QColor statusFarbe() const;
    // How often a live day read was opened (tests).
    int abonnements() const { return m_abonnements; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void subscribe();

    DienstplanVerwaltungDaten m_daten;
    compat::AppUser m_user;
    bool m_selected = false;
    DateTime m_datum;
    std::function<void()> m_onTap;
    VeylSubscription m_subscription;
    std::optional<VeylMap> m_tag;
    int m_abonnements = 0;
};

// The pill of the week status row: icon and label in the colours of a
// colour role (the muted neutral colours without one), a thicker border
// when emphasised. With a tap action it is one button with a tap target of
// at least 48 by 48; without it only shows its tooltip.
class StatusChip : public QAbstractButton {
    Q_OBJECT
public:
    StatusChip(QString icon, QString label, QString tooltip, std::optional<VeylColorRole> role,
               std::function<void()> onTap, bool emphasis, QWidget* parent = nullptr);

    void setRole(std::optional<VeylColorRole> role);
    QString label() const { return text(); }
    bool isEmphasised() const { return m_emphasis; }
    bool hasTapAction() const { return bool(m_onTap); }
    // The pill's rectangle inside the widget.
    QRect pillRect() const;
    // Background, border, label and icon colours now shown.
    struct Farben {
        QColor hintergrund, rand, text, symbol;
    };
    Farben farben() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Farben ziel() const;
    QSize pillSize() const;

    QString m_icon;
    std::optional<VeylColorRole> m_role;
    std::function<void()> m_onTap;
    bool m_emphasis = false;
    Farben m_von;
    Farben m_jetzt;
    QVariantAnimation* m_animation = nullptr;
    QTimer* m_tooltipTimer = nullptr;
};

} // namespace veyl::legacy::roster_admin
