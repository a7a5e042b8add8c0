#include "start_karten_listen.h"

namespace veyl::legacy::wagon_list_pro {

start_cards::readers::SavedWagonList StartKartenListen::alsKarte(const UnifiedWagonList& list)
{
    start_cards::readers::SavedWagonList card;
    card.id = list.id;
    card.createdAt = list.createdAt;
    card.header = list.header;
    card.wagonCount = int(list.wagons.size());
    return card;
}

VeylStream<QList<start_cards::readers::SavedWagonList>> StartKartenListen::gespeicherteListen(bool received,
                                                                                            std::optional<int> limit)
{
    return m_daten.gespeicherteListen(received, limit).map([](const QList<UnifiedWagonList>& lists) {
        QList<start_cards::readers::SavedWagonList> cards;
        cards.reserve(lists.size());
        for (const UnifiedWagonList& list : lists)
            cards.append(alsKarte(list));
        return cards;
    });
}

} // namespace veyl::legacy::wagon_list_pro
