#pragma once

#include "home/catalog/veyl_destination.h"

#include <QList>
#include <QScrollArea>
#include <QString>

#include <functional>

namespace veyl {

// The navigation column beside the content: one entry per destination,
// collapsed (76 wide, the label under the icon, scaled down to fit one line)
// or extended (256 wide, the label beside the icon on at most two lines, with
// a tooltip). The entry of the current destination is selected and shows the
// filled icon. Fills the height it is given and scrolls when its entries need
// more. Choosing an entry calls select with its destination's id.
class VeylNavigationColumn : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int collapsedWidth = 76;
    static constexpr int extendedWidth = 256;

    VeylNavigationColumn(QList<VeylDestination> destinations, QString currentId,
                         std::function<void(const QString& destinationId)> select, bool extended,
                         QWidget* parent = nullptr);

    void setDestinations(QList<VeylDestination> destinations);
    void setCurrentId(const QString& currentId);
    void setExtended(bool extended);

    const QList<VeylDestination>& destinations() const { return m_destinations; }
    bool isExtended() const { return m_extended; }
    // The selected entry; -1 when no destination has the current id.
    int selectedIndex() const;
    // The entry's label as shown, and its place inside the column's content.
    QString labelAt(int index) const;
    QRect entryRect(int index) const;
    // Chooses an entry as a click would.
    void choose(int index);
    // The label font of an entry: shrunk in the collapsed column until the
    // label fits one line.
    QFont labelFont(int index) const;

private:
    class Entries;
    void relayout();

    QList<VeylDestination> m_destinations;
    QString m_currentId;
    std::function<void(const QString&)> m_select;
    bool m_extended;
    Entries* m_entries;
};

} // namespace veyl
