#include "veyl_home_bottom_bar.h"

#include "home/menu/veyl_menu_look.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "components/veyl_navigation.h"

#include <QVBoxLayout>

namespace veyl {

VeylHomeBottomBar::VeylHomeBottomBar(QList<VeylDestination> destinations, int currentIndex,
                                     std::function<void(int)> selectIndex, std::function<void()> openMenu,
                                     QWidget* parent)
    : QWidget(parent),
      m_destinations(std::move(destinations)),
      m_current(currentIndex),
      m_selectIndex(std::move(selectIndex)),
      m_openMenu(std::move(openMenu))
{
    setObjectName(QStringLiteral("veylBottomBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int i = 0; i < m_destinations.size(); ++i) {
        if (m_destinations[i].inBottomBar)
            m_barIndexes.append(i);
    }
    m_bar = new VeylBottomNavigationBar({}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    connect(m_bar, &VeylBottomNavigationBar::destinationSelected, this, &VeylHomeBottomBar::tap);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &VeylHomeBottomBar::rebuild);
    rebuild();
}

bool VeylHomeBottomBar::lastIsMore() const
{
    return m_barIndexes.contains(m_current);
}

void VeylHomeBottomBar::setCurrentIndex(int currentIndex)
{
    if (m_current == currentIndex)
        return;
    m_current = currentIndex;
    rebuild();
}

void VeylHomeBottomBar::rebuild()
{
    const VeylLocalizations& texts = veylTexts();
    const auto itemOf = [&](const VeylDestination& d) {
        return VeylNavigationItem{home::veylIconName(d.icon), home::veylIconName(d.selectedIcon),
                                  d.label ? d.label(texts) : d.id};
    };
    QList<VeylNavigationItem> items;
    for (int index : m_barIndexes)
        items.append(itemOf(m_destinations[index]));
    if (lastIsMore())
        items.append(VeylNavigationItem{QStringLiteral("menu"), QString(), texts.navMore()});
    else if (m_current >= 0 && m_current < m_destinations.size())
        items.append(itemOf(m_destinations[m_current]));
    m_bar->setItems(items);
    const qsizetype place = m_barIndexes.indexOf(m_current);
    m_bar->setSelectedIndex(place >= 0 ? int(place) : int(items.size()) - 1);
}

void VeylHomeBottomBar::tap(int item)
{
    if (item >= 0 && item < m_barIndexes.size()) {
        if (m_selectIndex)
            m_selectIndex(m_barIndexes[item]);
        return;
    }
    if (item == m_barIndexes.size() && m_openMenu)
        m_openMenu();
}

} // namespace veyl
