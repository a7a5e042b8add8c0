#pragma once

#include "pro_daten.h"

#include "home/start_cards/readers/saved_wagon_lists.h"

namespace veyl::legacy::wagon_list_pro {

// The start page's wagon-list card reading through the facade, so that the
// card and the editors read the saved lists one way.
class StartKartenListen final : public start_cards::readers::WagonListReader {
public:
    explicit StartKartenListen(ProDaten daten = ProDaten()) : m_daten(std::move(daten)) {}

    VeylStream<QList<start_cards::readers::SavedWagonList>> gespeicherteListen(bool received,
                                                                              std::optional<int> limit) override;

    static start_cards::readers::SavedWagonList alsKarte(const UnifiedWagonList& list);

private:
    ProDaten m_daten;
};

} // namespace veyl::legacy::wagon_list_pro
