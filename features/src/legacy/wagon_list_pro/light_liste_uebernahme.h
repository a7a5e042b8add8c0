#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

class GeladeneListe;
class WagonListLightScreenState;

// A stored, received or merged wagon list taken into the light editor: the
// master data of its wagons completed, whether the source may be updated
// (else why the next save stores a new list), the header, the stations,
// the wagons with their gaps filled from the master data, braked weights
// computed again, the sort mode ended.
class LightListeUebernahme {
public:
    LightListeUebernahme() = delete;

    // The take-over; ends when the list is in the editor, or without effect
    // when the page closed during the master-data look-up.
    [[nodiscard]] static QCoro::Task<void> uebernehmen(QPointer<WagonListLightScreenState> zustand,
                                                       GeladeneListe liste);
    // Makes the editor take every loaded list over this way.
    static void anbinden(WagonListLightScreenState& zustand);

    // "Laden": the saved-lists page; a list or merged list it hands back is
    // taken over while the editor is shown.
    [[nodiscard]] static QCoro::Task<void> navigateToSavedLists(QPointer<QWidget> seite,
                                                                QPointer<WagonListLightScreenState> zustand);
};

} // namespace veyl::legacy::wagon_list_pro
