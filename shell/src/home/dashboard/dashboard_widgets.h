#pragma once

#include "tokens/veyl_typography.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace veyl {
class VeylMenuController;
class VeylShellScope;
struct VeylTextTheme;
} // namespace veyl

namespace veyl::dashboard {

// The visual parts of the start page, each given its data.

// One line of text that shrinks its font to fit the width (never grows).
class FitLabel : public QWidget {
    Q_OBJECT
public:
    using StylePicker = std::function<VeylTextStyle(const QWidget* context)>;

    FitLabel(QString text, StylePicker style, Qt::Alignment alignment, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    // The point size actually drawn, after shrinking.
    double drawnPixelSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    StylePicker m_style;
    Qt::Alignment m_alignment;
};

// A heading with a leading icon in the primary colour (`_Abschnitt`).
QWidget* sectionHeading(const QString& iconName, const QString& title, QWidget* parent = nullptr);

// A pill-shaped on/off chip for the usage rows (`_ZeilenSchalter`). A click
// only reports; the page sets the state from the menu.
class RowSwitch : public QAbstractButton {
    Q_OBJECT
public:
    RowSwitch(const QString& label, const QString& iconName, bool on, QWidget* parent = nullptr);
    bool isOn() const { return isChecked(); }
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QString m_icon;
};

// One destination as a tile (`_Kachel`): tone-coloured card with the
// destination's icon and name. In editing mode a badge says whether a tap
// pins or unpins it; otherwise a tap opens the destination. Outside a shell
// scope it is empty and does nothing.
class DashboardTile : public QAbstractButton {
    Q_OBJECT
public:
    DashboardTile(const QString& destinationId, bool editing, bool pinned, VeylShellScope* scope,
                  VeylMenuController* menu, QWidget* parent = nullptr);

    const QString& destinationId() const { return m_id; }
    bool isEmptyTile() const { return !m_scope; }
    QString iconName() const { return m_icon; }
    QSize sizeHint() const override { return {120, 92}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void tapped();

    QString m_id;
    bool m_editing;
    bool m_pinned;
    QPointer<VeylShellScope> m_scope;
    QPointer<VeylMenuController> m_menu;
    QString m_icon;
    QString m_folder;
    bool m_hover = false;
};

// A grid of tiles (`_Raster`), keyed by destination id; `columns` fixes the
// count (usage rows), otherwise it follows the width.
QWidget* tileGrid(const QStringList& ids, bool editing, bool pinned, VeylShellScope* scope, VeylMenuController* menu,
                  std::optional<int> columns, QWidget* parent = nullptr);

// A usage row (`_NutzungsZeile`): a small heading and three columns of tiles
// that always open their destination.
QWidget* usageRow(const QString& iconName, const QString& title, const QStringList& ids, VeylShellScope* scope,
                  VeylMenuController* menu, QWidget* parent = nullptr);

} // namespace veyl::dashboard
